# cmake -DSOURCE=<file.pb.cc> -P InlineParse.cmake
# Points a generated message source's varint reads and nested-message parses
# at App/Protobuf/InlineParse.h. The generated text is protoc's own; a form
# that no longer appears is an error, so a new protoc is noticed, not slow.
file(READ ${SOURCE} text)
set(ns "::App::Runtime::Protocol::Wire::")
foreach(pair
    "::PROTOBUF_NAMESPACE_ID::internal::ReadVarint32(&ptr)|${ns}ReadVarint32(&ptr)"
    "::PROTOBUF_NAMESPACE_ID::internal::ReadVarint64(&ptr)|${ns}ReadVarint64(&ptr)"
    "ctx->ParseMessage(|${ns}ParseMessage(ctx, "
    "::_pbi::InlineGreedyStringParser(str, ptr, ctx)|${ns}ReadString(str, ptr, ctx)"
    "::_pbi::VerifyUTF8(str, |${ns}VerifyUtf8(str, "
    "// @@protoc_insertion_point(includes)|#include \"App/Protobuf/InlineParse.h\"\n// @@protoc_insertion_point(includes)")
  string(FIND "${pair}" "|" bar)
  string(SUBSTRING "${pair}" 0 ${bar} from)
  math(EXPR after "${bar} + 1")
  string(SUBSTRING "${pair}" ${after} -1 to)
  string(FIND "${text}" "${from}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${SOURCE}: no '${from}' to rewrite")
  endif()
  string(REPLACE "${from}" "${to}" text "${text}")
endforeach()
file(WRITE ${SOURCE} "${text}")

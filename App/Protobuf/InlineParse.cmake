# cmake -DFROM=<protoc's folder> -DTO=<build's folder> -DNAME=<file> -P InlineParse.cmake
# Writes NAME.pb.cc and NAME.pb.h from protoc's into TO: the source's varint,
# text, packed-list and nested-message reads pointed at
# App/Protobuf/InlineParse.h, and the header's classes befriending the maker of
# a run's elements there. The generated text is protoc's own; a source in
# which none of these forms appears any more is an error, so a new protoc is
# noticed, not silently slow. A file whose text is unchanged is not written,
# so a change here rebuilds only what it changes.
function(write_if_changed path text)
  if(EXISTS ${path})
    file(READ ${path} old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE ${path} "${text}")
endfunction()

set(source ${FROM}/${NAME}.pb.cc)
file(READ ${source} text)
set(ns "::App::Runtime::Protocol::Wire::")
set(rewritten 0)
foreach(pair
    "::PROTOBUF_NAMESPACE_ID::internal::ReadVarint32(&ptr)|${ns}ReadVarint32(&ptr)"
    "::PROTOBUF_NAMESPACE_ID::internal::ReadVarint64(&ptr)|${ns}ReadVarint64(&ptr)"
    "ctx->ParseMessage(|${ns}ParseMessage(ctx, "
    "::PROTOBUF_NAMESPACE_ID::internal::PackedInt32Parser(|${ns}ReadPacked("
    "::PROTOBUF_NAMESPACE_ID::internal::PackedInt64Parser(|${ns}ReadPacked("
    "::_pbi::InlineGreedyStringParser(str, ptr, ctx)|${ns}ReadString(str, ptr, ctx)"
    "::_pbi::VerifyUTF8(str, |${ns}VerifyUtf8(str, ")
  string(FIND "${pair}" "|" bar)
  string(SUBSTRING "${pair}" 0 ${bar} from)
  math(EXPR after "${bar} + 1")
  string(SUBSTRING "${pair}" ${after} -1 to)
  string(FIND "${text}" "${from}" at)
  if(NOT at EQUAL -1)
    string(REPLACE "${from}" "${to}" text "${text}")
    set(rewritten 1)
  endif()
endforeach()
# A repeated message field's element: the whole run from it is parsed at
# once, and the generated loop's checks after it then end the loop.
string(REGEX REPLACE "${ns}ParseMessage\\(ctx, _internal_add_([A-Za-z0-9_]+)\\(\\), ptr\\)"
       "${ns}ParseRun(ctx, &_impl_.\\1_, ptr, tag)" text "${text}")
# A singular text or byte field (a byte field leaves its string unchecked):
# made from the wire bytes, its presence bit set as the accessor would set it
# (a field without one has nothing to set).
string(REGEX MATCHALL "auto str = _internal_mutable_[A-Za-z0-9_]+" reads "${text}")
if(reads)
  list(REMOVE_DUPLICATES reads)
endif()
foreach(read ${reads})
  string(REPLACE "auto str = _internal_mutable_" "" field "${read}")
  set(presence "[] {}")
  string(FIND "${text}" "static void set_has_${field}(HasBits* has_bits)" has)
  if(NOT has EQUAL -1)
    set(presence "[this] { _Internal::set_has_${field}(&_impl_._has_bits_); }")
  endif()
  string(REGEX REPLACE
         "auto str = _internal_mutable_${field}\\(\\);\n( *)ptr = ${ns}ReadString\\(str, ptr, ctx\\);"
         "[[maybe_unused]] auto str = ${ns}ReadStringField(&_impl_.${field}_, GetArenaForAllocation(), &ptr, ctx,\n\\1    ${presence}, [this] { return _internal_mutable_${field}(); });"
         text "${text}")
endforeach()
set(marker "// @@protoc_insertion_point(includes)")
string(FIND "${text}" "${marker}" at)
if(NOT rewritten OR at EQUAL -1)
  message(FATAL_ERROR "${source}: not the generated source InlineParse.cmake knows")
endif()
string(REPLACE "${marker}" "#include \"App/Protobuf/InlineParse.h\"\n${marker}" text "${text}")
write_if_changed(${TO}/${NAME}.pb.cc "${text}")

# The header: each class's arena constructor opened to RunElements.
set(header ${FROM}/${NAME}.pb.h)
file(READ ${header} text)
string(FIND "${text}" "${marker}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${header}: not the generated header InlineParse.cmake knows")
endif()
string(REPLACE "${marker}" "namespace App::Runtime::Protocol::Wire {\nstruct RunElements;\n}\n${marker}" text
               "${text}")
set(helper "template <typename T> friend class ::PROTOBUF_NAMESPACE_ID::Arena::InternalHelper;")
string(REPLACE "${helper}" "${helper}\n  friend struct ::App::Runtime::Protocol::Wire::RunElements;" text "${text}")
write_if_changed(${TO}/${NAME}.pb.h "${text}")

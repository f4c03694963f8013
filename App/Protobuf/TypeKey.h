#pragma once
#include <google/protobuf/descriptor.h>

#include <string>

namespace App::Runtime::Protocol {

// The key under which a message type is published to reply subscribers: the
// full class name of the game's original C# types ("App.Protobuf.CommonReward",
// "Oru.Protobuf.LoginReply"), made from the file's csharp_namespace. Publisher
// and subscribers both go through here so the two can never drift apart.
std::string TypeKey(const google::protobuf::Descriptor& type);

template <class T>
const std::string& TypeKeyOf() {
    static const std::string key = TypeKey(*T::descriptor());
    return key;
}

}  // namespace App::Runtime::Protocol

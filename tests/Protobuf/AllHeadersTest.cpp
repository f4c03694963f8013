// Every generated header and every protocol helper in one unit, so a name
// clash between the packages and our own code fails the build here.
#include "App/Protobuf/App.pb.h"
#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/DiagnosticJson.h"
#include "App/Protobuf/EnumNames.h"
#include "App/Protobuf/Envelope.h"
#include "App/Protobuf/EnvelopeSchema.h"
#include "App/Protobuf/InlineParse.h"
#include "App/Protobuf/MessageValue.h"
#include "App/Protobuf/Oru.pb.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Protobuf/TypeKey.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/Log.h"

#include <gtest/gtest.h>

namespace {

TEST(AllHeaders, EnvelopesOfBothDirectionsLinkTogether) {
    EXPECT_EQ(Client::ClientMessage::descriptor()->file()->dependency(0)->name(), "Oru.proto");
    EXPECT_EQ(Server::ServerMessage::descriptor()->file()->dependency(1)->name(), "App.proto");
}

}  // namespace

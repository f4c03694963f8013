// Each refusal the play server owes (docs/server-requirements.md), sent as a
// forged request straight to it: the request at the bound is accepted, the one
// just past it refused with its error code, and the refused one changes
// nothing the server keeps of any player. A new refusal is one more row.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/NameRules.h"
#include "Oru/App/Api/FunctionApi.h"
#include "Oru/App/Pay/QuickPayNotice.h"
#include "Oru/BuildSecrets.h"
#include "Vell/Core/Crypto/Md5.h"
#include "tests/Tools/PlayServer/DungeonsDesignData.h"
#include "tests/Tools/PlayServer/EquipmentKit.h"
#include "tests/Tools/PlayServer/ForgedClient.h"
#include "tests/Tools/PlayServer/HeroesDesignData.h"
#include "tests/Tools/PlayServer/ProfileDesignData.h"
#include "tests/Tools/PlayServer/SharedCopiesDesignData.h"
#include "tests/Tools/PlayServer/ShopDesignData.h"
#include "tests/Tools/PlayServer/ShopRequests.h"
#include "tools/playserver/Records.h"
#include "tools/playserver/RequestBounds.h"

namespace PlayServer::Test {
namespace {

using Msg = ::Client::ClientMessage;
using Setup = std::function<void(ForgedClient&)>;

// One request of a row: where it goes and how its message is made. The message is built at the
// moment of sending, because many requests depend on what the setup produced, such as a user id, a
// transaction id, an offered enhancement or the current clock.
struct Step {
    std::string path;  // under "api/v1/"
    std::function<Msg(ForgedClient&)> request;

    // For a message known in advance. It is moved into the closure, and each call hands out a
    // copy, so a step can be sent more than once with the same content.
    Step(std::string p, Msg m)
        : path(std::move(p)), request([m = std::move(m)](ForgedClient&) { return m; }) {}
    // For a message that needs the kit. The builder may also act on the kit before it returns, as
    // the dungeon results do when they move the clock forward.
    Step(std::string p, std::function<Msg(ForgedClient&)> f) : path(std::move(p)), request(std::move(f)) {}
};

// One rule as data. The test body runs setup, at, between and past in that order, and a part left
// out is skipped. The rows use designated initializers, which have to follow the order of these
// members, so a new member belongs where rows can name it in sequence.
struct Refusal {
    // Becomes the last part of the test's name in GoogleTest, so it has to be unique within the
    // table and may hold letters, digits and underscores but no spaces.
    std::string name;
    // A plain function or a closure fits here, as FloorsOpen and OnePointGrowsBack show. It runs
    // with the forger as the sender, and one that registers further players has to put the sender
    // back.
    Setup setup = nullptr;                  // brings a new player to the bound
    std::optional<Step> at = std::nullopt;  // the last request accepted (errCode 0), when the rule has one
    Setup between = nullptr;                // moves the state just past the bound
    Step past;
    int code;  // the errCode past the bound; 0 where a repeat is answered but changes nothing
    // Handed to the ForgedClient constructor. With it set, the developer requests are served, so
    // their own bounds can be tested; without it those paths are refused outright.
    bool developer = false;
    // The file of the design data the server runs on; the shipped one when none.
    const std::string& (*designData)() = nullptr;
};

// --- requests ---------------------------------------------------------------

Msg Challenge(std::int32_t chapter) {
    // Like the other builders here it fills one request field and nothing else, so a row that
    // wants two in one envelope has to join them with Carrying.
    Msg m;
    m.mutable_chapterchallengerequest()->set_chapterid(chapter);
    return m;
}
Msg EliteChallenge(std::int32_t chapter) {
    // Elite chapters have their own request and their own numbering. Elite chapter 1 opens through
    // an ordinary chapter that the rows look up in the tables.
    Msg m;
    m.mutable_elitechapterchallengerequest()->set_elitechapterid(chapter);
    return m;
}
Msg ChapterResult(std::int32_t chapter, std::int32_t seconds, bool won) {
    Msg m;
    // The seconds survived travel as the process state. The rows report 30 seconds and a lost
    // battle, so the result closes the admitted battle without claiming a victory.
    auto* r = m.mutable_chapterchallengeresultrequest();
    r->set_chapterid(chapter);
    r->set_issuc(won);
    r->set_processstate(seconds);
    return m;
}
Msg Sync(std::int32_t kind, std::int32_t seconds) {
    // The kind has to match the battle that was admitted: after an ordinary chapter challenge,
    // kind 1 is accepted and kind 2 is refused. The seconds are 0 in the rows, so time plays no
    // part in them.
    Msg m;
    m.mutable_battleinfosyncrequest()->set_chaptertype(kind);
    m.mutable_battleinfosyncrequest()->set_processstate(seconds);
    return m;
}
Msg Sweep(std::int32_t chapter) {
    Msg m;
    m.mutable_chaptersweeprequest()->set_chapterid(chapter);
    return m;
}
Msg DoubleSweep(std::int32_t chapter) {
    // Names the chapter again, so the server can compare it with the one that was swept last: a
    // double for chapter 1 is refused after a sweep of chapter 2.
    Msg m;
    m.mutable_doublesweeprewardrequest()->set_chapterid(chapter);
    return m;
}
Msg DoubleBattle() {
    // Names no battle. What gets doubled is whatever result the server holds for the player, which
    // is why the rows refuse it before a result and again once the next challenge is admitted.
    Msg m;
    m.mutable_battledoublerewardrequest();
    return m;
}
Msg ShopRefresh(std::int32_t item, std::int64_t num) {
    // The number is the price the client says it pays. The server does not take it on trust: 10 is
    // accepted and 9 is refused, although the bag holds enough for either.
    Msg m;
    m.mutable_battleshoprefreshrequest()->set_itemid(item);
    m.mutable_battleshoprefreshrequest()->set_num(num);
    return m;
}
Msg DoubleSpeed(bool on) {
    Msg m;
    m.mutable_setdoublespeedbattlerequest()->set_isdoublespeedbattle(on);
    return m;
}
Msg ChapterReward(std::int32_t chapter, std::int32_t index) {
    // The index counts from zero and matches the position that Process reads in the table, so
    // ChapterReward(1, 2) goes with Process(k, 1, 2).
    Msg m;
    m.mutable_getchapterrewardrequest()->set_chapterid(chapter);
    m.mutable_getchapterrewardrequest()->set_rewardindex(index);
    return m;
}
Msg HangUp() {
    // An empty request field that has to be present. It serves as the idle claim itself and as the
    // stowaway in the row where a task list carries one.
    Msg m;
    m.mutable_gethanguprewardrequest();
    return m;
}
Msg QuickHangUp() {
    Msg m;
    m.mutable_getquickhanguprewardrequest();
    return m;
}
Msg UpdatePlayer() {
    Msg m;
    m.mutable_updateplayerinfodatarequest();
    return m;
}
Msg Empty() {
    // An envelope with no request field in it, which is what the heartbeat sends. The token it
    // depends on is the sender's and not part of the message.
    return {};
}
Msg Registration(const std::string& authId) {
    // Signs up as a visitor, for the row that needs an account made by a raw request instead of by
    // the kit's own Register.
    Msg m;
    m.mutable_loginreq()->set_authsource(::Oru::AuthSource_Visitor);
    m.mutable_loginreq()->set_authid(authId);
    return m;
}
// A request with another envelope field riding along, as the envelope allows.
Msg Carrying(Msg m, const Msg& extra) {
    // MergeFrom copies the fields set in the second message over the first, so distinct request
    // fields end up side by side. The first message is taken by value and the caller's own stays
    // as it was.
    m.MergeFrom(extra);
    return m;
}
Msg WithField(const char* field) {
    // Makes any parameterless request from its field name, so such requests need no builder of
    // their own.
    Msg m;
    // The name has to be spelt exactly as in the proto definition, capitals included:
    // chapterChallengeRequest begins small where EliteChapterChallengeRequest does not. An unknown
    // name gives a null descriptor, which the reflection call below cannot work with.
    const google::protobuf::FieldDescriptor* f = Msg::descriptor()->FindFieldByName(field);
    // Asking for the mutable sub-message marks it present even though none of its fields is set.
    // The field has to be a singular message for this call.
    m.GetReflection()->MutableMessage(&m, f);
    return m;
}
Msg SkillsSeen(std::int32_t group, int times = 1) {
    // Repeats one group id as often as asked, so the length of the list can be driven to the bound
    // while its content stays valid. The row on the list's length sends kMaxRepeated copies and
    // then one more, with another id.
    Msg m;
    for (int i = 0; i < times; ++i) m.mutable_skillnewrecrdrequset()->add_skillid(group);
    return m;
}
// The elite auto-play settings: fetter and skill slots as (key, value).
using Slots = std::vector<std::pair<std::int32_t, std::int32_t>>;
Msg AutoTouch(const Slots& fetters, const Slots& skills, std::int32_t badges = 0) {
    // Slots are a list of pairs and not a map, because one row has to send the same slot key
    // twice. The order and the repeats reach the server as given.
    Msg m;
    auto* d = m.mutable_recordelitechapterautotouchdatarequest()->mutable_autotouchdata();
    // Auto-play is switched on and the refresh count is zero in each request built here, so the
    // rows differ in the slots and the badge count alone.
    d->set_isopenautotouch(true);
    d->set_autotouchusecollegebadgecount(badges);
    d->set_autotouchusecollegebadgerefreshcount(0);
    for (const auto& [k, v] : fetters) {
        auto* s = d->add_autotouchcheatsfetterdata();
        s->set_key(k);
        s->set_value(v);
    }
    for (const auto& [k, v] : skills) {
        auto* s = d->add_autotouchskillsdata();
        s->set_key(k);
        s->set_value(v);
    }
    return m;
}
// The fullest fetter setting that is accepted: keys 0 to 3, with value 0 in the last slot. It has
// to stand above the table, because objects in one source file are initialized in order and the
// rows copy it.
const Slots kFourFetters{{0, 1}, {1, 2}, {2, 3}, {3, 0}};
// Likewise the fullest skill setting, keys 0 to 2. The -1 in the last slot is accepted by the
// server, so the row with a fourth slot fails on the number of slots and not on such a value.
const Slots kThreeSkills{{0, 1001}, {1, 1011}, {2, -1}};
Msg HeroLevel(std::int32_t hero) {
    Msg m;
    m.mutable_upherolevelrequest()->set_heroid(hero);
    return m;
}
Msg HeroStar(std::int32_t hero) {
    Msg m;
    m.mutable_upherostarrequest()->set_heroid(hero);
    return m;
}
Msg ToBattle(std::int32_t hero) {
    Msg m;
    m.mutable_changegointobattlerequest()->set_heroid(hero);
    return m;
}
Msg Convert(std::int32_t shard, std::int32_t count) {
    // Takes the shard wanted and how many. Universal shards are spent one for one: five held pay
    // for a conversion of five, four do not.
    Msg m;
    m.mutable_heroconversionrequest()->set_herodebrisid(shard);
    m.mutable_heroconversionrequest()->set_conversionnum(count);
    return m;
}
Msg Wear(std::int32_t id, std::int32_t kind, std::int32_t hero = HeroesData::kHero) {
    // The hero defaults to the one the test data is built around. Naming another hero is how a row
    // asks to put one hero's decoration on a different one.
    Msg m;
    m.mutable_putondecorationrequest()->set_id(id);
    m.mutable_putondecorationrequest()->set_type(kind);
    m.mutable_putondecorationrequest()->set_heroid(hero);
    return m;
}
Msg RaiseDecoration(std::int32_t id, std::int32_t kind) {
    Msg m;
    m.mutable_decorationupstarrequest()->set_id(id);
    m.mutable_decorationupstarrequest()->set_type(kind);
    m.mutable_decorationupstarrequest()->set_heroid(HeroesData::kHero);
    return m;
}
// The player's one hero as a test sets it; held heroes are in battle.
Setup HeroAt(std::int32_t level, std::int32_t star, bool unlocked = true) {
    // Writes a list with a single entry, so heroes stored before are gone afterwards. The values
    // are captured by copy, since the setup runs long after this function has returned.
    return [=](ForgedClient& k) {
        ::Server::GetHeroDataListResponse list;
        ::App::HeroInfoData* h = list.add_herodatalist();
        h->set_heroid(HeroesData::kHero);
        h->set_level(level);
        h->set_starlevel(star);
        h->set_unlock(unlocked);
        // Follows the unlock flag: a locked hero is stored out of battle, which lets the row on
        // going into battle ask for it.
        h->set_isgointobattle(unlocked);
        k.SetRecord("heroes", list);
    };
}
// The skin of HeroesDesignData.h, held at a star with its shards.
void SetSkin(ForgedClient& k, bool unlocked, std::int32_t star, std::int64_t shards) {
    ::Server::GetDecorationDataResponse held;
    ::Server::DecorationData* d = held.add_datas();
    // The record is replaced as a whole, so the skin is the one decoration held and the weapon of
    // the same design data counts as not owned.
    d->set_decorationid(HeroesData::kSkin);
    d->set_decorationtype(1);
    d->set_isunlock(unlocked);
    d->set_star(star);
    // The skin's shards are kept with the decoration and not in the bag, so a star-up can run
    // short of either one. The rows test the two shortages apart.
    d->set_debrisnum(shards);
    d->set_heroid(HeroesData::kHero);
    k.SetRecord("decorations", held);
}
Setup Items(std::vector<std::pair<std::int32_t, std::int64_t>> counts) {
    // Sets each balance to the given figure instead of adding to it, so a row can state exactly
    // what is held when its next request arrives. Items that are not listed keep their balance.
    return [counts = std::move(counts)](ForgedClient& k) {
        for (const auto& [id, n] : counts) k.SetBalance(id, n);
    };
}
Setup Both(Setup a, Setup b) {
    // Runs the first setup and then the second, so what the second stores wins where both write
    // the same record. Three are joined by nesting. Both have to be real functions, since calling
    // an empty std::function throws.
    return [a = std::move(a), b = std::move(b)](ForgedClient& k) {
        a(k);
        b(k);
    };
}
constexpr std::int32_t kGold = 100001, kXuanYuan = 100008, kBook = 101, kShard = 103, kUniversal = 210010;

Msg Guide(const std::string& completed) {
    // The list travels as JSON text, and this builder sends the text untouched. That lets rows
    // send padding, a JSON object in place of a list, or one id too many.
    Msg m;
    m.mutable_updateguidedatarequest()->set_completedgroupids(completed);
    return m;
}
Msg TaskClaim(std::int32_t id) {
    Msg m;
    m.mutable_receivetaskrewardrequest()->set_id(id);
    return m;
}
Msg TaskDay() {
    // Carries no date. Whether a new day has come is decided by the server's clock, which the row
    // moves to just before the following midnight.
    Msg m;
    m.mutable_tasktimechangerequest();
    return m;
}
Msg Invited(std::int64_t sharer) {
    // Sent by the invited player and naming the sharer. The rows refuse the sender's own id, an
    // unknown id, and the same sharer a second time.
    Msg m;
    m.mutable_recordsharertaskprogressrequest()->set_shareruid(sharer);
    return m;
}
Msg Upload(std::int64_t userId, const std::string& data, const std::string& hash, int progress) {
    // The hash is a separate argument so that a row can send data with the hash of other data. The
    // user id is separate too, for uploads in another user's name.
    Msg m;
    auto* r = m.mutable_uploadarchivereq();
    r->set_userid(userId);
    r->set_data(data);
    r->set_hash(hash);
    r->set_progress(progress);
    return m;
}
Msg Upload(std::int64_t userId, const std::string& data, int progress) {
    // The ordinary case: the hash is worked out from the data itself, so the upload is consistent
    // and a refusal must come from something else. The string_view cast picks the Md5 overload.
    return Upload(userId, data, Vell::Md5::Hex(std::string_view(data)), progress);
}
// The design data's package of each catalogue product.
std::string PackageOf(const std::string& product) {
    // Saves most rows from naming a package. A product that is not listed here needs either a line
    // of its own or a package passed to Buy.
    if (product == "oru.gems.60") return "mall.stick.60";
    if (product == "oru.gems.300") return "mall.stick.300";
    if (product == "oru.charteredbook") return "mall.charteredbook";
    if (product == "oru.permanentcard") return "mall.permanentcard";
    if (product == "oru.firstcharge.1") return "mall.firstcharge.1";
    if (product == "oru.pushgift.3") return "mall.pushgift.3";
    return "";
}
Msg Buy(const std::string& product, std::optional<std::string> package = std::nullopt) {
    // An explicit package replaces the looked-up one, which is how the rows pair a product with a
    // package belonging to another, or with one that does not exist.
    Msg m;
    m.mutable_buyproductreq()->set_productid(product);
    m.mutable_buyproductreq()->set_packageid(package.value_or(PackageOf(product)));
    m.mutable_buyproductreq()->set_cents(1);  // ignored: the catalogue prices it
    return m;
}
// A payment step on the transaction noted under `note`.
std::function<Msg(ForgedClient&)> PayStep(const std::string& step, const std::string& note = "tx") {
    // The transaction id is looked up when the step is sent and not when the row is built, because
    // the order that creates it is placed by the row's setup.
    return [step, note](ForgedClient& k) {
        Msg m;
        // BuyNoted must have stored an id under this note beforehand.
        const std::string id = k.notes.at(note);
        // One of the three names has to match. With another step name the message stays empty and
        // names no transaction.
        if (step == "verify") m.mutable_verifytransactionreq()->set_transactionid(id);
        if (step == "reward") m.mutable_dorewardreq()->set_transactionid(id);
        if (step == "complete") m.mutable_completepayreq()->set_transactionid(id);
        return m;
    };
}
const char* PayPath(const std::string& step) {
    // The step names are those PayStep takes. What is neither verify nor reward falls through to
    // the completing step.
    return step == "verify"   ? "Payment/VerifyTransaction"
           : step == "reward" ? "Payment/DoRewardTransaction"
                              : "Payment/CompleteTransaction";
}
Msg GiftCode(const std::string& code, bool signedRight = true) {
    Msg m;
    auto* r = m.mutable_usegiftpackcodereq();
    r->set_code(code);
    r->set_gamechannel(::Oru::GameChannel_Default);
    // The signature is the MD5 of code, channel token and signing key joined in that order, so it
    // holds for this one code on this one channel.
    const std::string sign =
        Vell::Md5::Hex(std::string_view(code + Oru::App::Api::ChannelToken(::Oru::GameChannel_Default) +
                                        Oru::BuildSecrets::kGiftCodeSigningKey));
    // The forged signature has the length of a real one and differs in content alone, so it is the
    // comparison that refuses it and not a check of its length.
    r->set_sign(signedRight ? sign : std::string(sign.size(), '0'));
    return m;
}
Msg QuickVerify(const std::string& sdkUser, std::optional<std::int32_t> channel = std::nullopt,
                const std::string& token = "local") {
    // Tells the server that the channel has confirmed this user. The registration that follows
    // uses up the verification, so a second registration needs a new one.
    Msg m;
    m.mutable_quickandroidverifyaccountreq()->set_userid(sdkUser);
    m.mutable_quickandroidverifyaccountreq()->set_token(token);
    // Left unset unless a row names a channel. A verification without one fits the login id that
    // begins with 0, and naming channel 0 is accepted too.
    if (channel) m.mutable_quickandroidverifyaccountreq()->set_channelid(*channel);
    return m;
}
Msg QuickRegister(const std::string& authId) {
    // The id joins channel and user, as in 0_sdk. It has to match a stored verification in both
    // parts: after verifying sdk without a channel, 5_sdk is refused.
    Msg m;
    m.mutable_loginreq()->set_authsource(::Oru::AuthSource_Quick_Android);
    m.mutable_loginreq()->set_authid(authId);
    return m;
}
Msg ArchiveInfo(std::int64_t userId) {
    // The user id is part of the request although the server knows the sender, so the rows can ask
    // with the next id and see it refused.
    Msg m;
    m.mutable_getarchiveinforeq()->set_userid(userId);
    return m;
}
Msg OneKeyClaim() {
    Msg m;
    m.mutable_onekeyreceivetaskrewardrequest();
    return m;
}
Msg AdCostItem() {
    Msg m;
    m.mutable_watchadcostitemrequest();
    return m;
}
Msg GmAdd() {
    // A well-formed gift of 1000 of one item, so what the server objects to in the table is the
    // missing developer flag and not the content.
    Msg m;
    m.mutable_gmadditemrequest()->set_itemid(100001);
    m.mutable_gmadditemrequest()->set_itemcount(1000);
    m.mutable_gmadditemrequest()->set_isshow(true);
    return m;
}
Msg GmOrder(const std::string& key) {
    // The key selects the order. An unknown key is answered with code 0, and the row then checks
    // that nothing was stored.
    Msg m;
    m.mutable_gmorderrequest()->set_key(key);
    m.mutable_gmorderrequest()->set_orderid(1);
    return m;
}
Msg ElitePass(std::int32_t chapter) {
    Msg m;
    m.mutable_gmpasselitechapterrequest()->set_chapter(chapter);
    return m;
}

// --- state helpers ------------------------------------------------------------

void Send(ForgedClient& k, const std::string& path, const Msg& m) {
    // For setup steps that have to succeed. A fatal assertion leaves this helper but not its
    // caller, so the test body asks HasFatalFailure once the setup is over.
    const ::Server::ServerMessage r = k.Send(path, m);
    ASSERT_EQ(r.result().errcode(), 0) << path << ": " << r.result().errmsg();
}
std::int64_t Cost(ForgedClient& k) {
    // Read from the tables the server runs on, so the energy rows keep their exact bounds when the
    // design data changes the price.
    return k.Tables().Vertical()->ChanllengeTiLiCost();
}
std::int64_t EliteCost(ForgedClient& k) {
    return k.Tables().Vertical()->EliteChapterChallengeCost();
}
// Seconds for one point of energy to grow back.
std::int64_t RecoverSpan(ForgedClient& k) {
    // A span of zero or less in the table falls back to 300 seconds, so moving the clock by the
    // result moves it forward.
    const std::int32_t span = k.Tables().Vertical()->TiLiRecoverSpan();
    return span > 0 ? span : 300;
}
void OnePointGrowsBack(ForgedClient& k) {
    // Fits directly as a row's between step. One point is less than a challenge costs, so the next
    // challenge is still short, but the server now has growth to work out on the way to refusing
    // it.
    k.now += RecoverSpan(k);
}
// The database aborts every write of this kind of record, as a full disk
// or a broken file would fail a write.
Setup RecordWritesFail(const std::string& kind) {
    // The trigger stays in the kit's database once installed, so what has to store this kind of
    // record must happen before it.
    return [kind](ForgedClient& k) {
        // The kind is pasted into the SQL, into the trigger's name among other places, so it has
        // to be a plain word. RAISE with ABORT undoes the statement that fired the trigger and
        // returns an error to the server.
        k.RunSql("CREATE TRIGGER fail_" + kind + " BEFORE INSERT ON records WHEN NEW.kind = '" + kind +
                 "' BEGIN SELECT RAISE(ABORT, 'the store cannot write " + kind + "'); END;");
    };
}
std::int32_t Process(ForgedClient& k, std::int32_t chapter, std::size_t index) {
    // The progress at which one first-pass reward of a chapter falls due. The index runs as in
    // ChapterReward, and the rows use 0 to 2.
    return k.Tables().ChapterReward()->Get(chapter).FirstProcessReward[index].Process;
}
std::int32_t QuickClaimsADay(ForgedClient& k) {
    // The first row of the privilege table gives the count for a player without a card, which is
    // what a newly registered forger is.
    return k.Tables().Privilege()->DataList().front()->HangUpGainCount;
}
std::int64_t NextMidnight(std::int64_t t) {
    // Whole days are cut off by the integer division and one is added: 100000 / 86400 is 1, so the
    // answer is 172800. A time exactly at midnight gives the following midnight, not itself.
    return (t / 86400 + 1) * 86400;  // tests run in UTC
}
void SetIdleStart(ForgedClient& k, std::int64_t at) {
    // Reads the record, changes one field and writes it back, so the energy time and the other
    // fields of the player are kept.
    auto player = k.Record<::Server::PlayerInfoDataResponse>("player");
    player.set_hangupstarttime(at);
    k.SetRecord("player", player);
}
void ChallengeAndResult(ForgedClient& k, std::int32_t chapter) {
    // Leaves the player with a finished battle whose reward can be doubled once. The battle was
    // lost after 30 seconds, which is enough for the double to be accepted.
    Send(k, "ComBat/ChapterChallenge", Challenge(chapter));
    Send(k, "ComBat/ChapterChallengeResult", ChapterResult(chapter, 30, false));
}
// An order, paid with the channel unless `paid` is false.
void BuyNoted(ForgedClient& k, const std::string& product, const std::string& note = "tx", bool paid = true) {
    // Places the order and remembers its id under a note, so a row can hold several orders and
    // tell them apart when it builds its payment steps.
    const ::Server::ServerMessage r = k.Send("Payment/BuyProduct", Buy(product));
    ASSERT_EQ(r.result().errcode(), 0) << r.result().errmsg();
    k.notes[note] = r.buyproductresp().transactioninfo().id();
    // The verify step depends on this notice: without it the order stays unpaid, which is what the
    // rows on missing and forged notices need.
    if (paid) {
        ASSERT_EQ(k.ChannelPaid(k.notes[note]), 200);
    }
}
// Two paid and verified orders of one product ("tx" and "second"), as a server
// that checked only at the order let them be placed.
void BuyTwoPaidOrders(ForgedClient& k, const std::string& product) {
    // The first order is placed and paid the regular way. It gives the second its product, package
    // and owner.
    BuyNoted(k, product);
    // The second is a copy written into the store, since asking the server again would return the
    // same open order or refuse. It is a value, so changing its id does not touch the first.
    Transaction second = *k.Store().FindTransaction(k.notes["tx"]);
    // One fresh token goes to both the note and the copy. Without a new id, saving would concern
    // the first order again.
    second.id = k.notes["second"] = RandomToken();
    k.Store().SaveTransaction(second);
    k.Store().MarkChannelPaid(second.id);
    // Both orders are verified before the helper returns, so the reward step is next for either of
    // them and the row can ask for the two in turn.
    Send(k, PayPath("verify"), PayStep("verify")(k));
    Send(k, PayPath("verify"), PayStep("verify", "second")(k));
}
// A JSON list padded with spaces to exactly `size` bytes.
std::string PaddedList(const std::string& list, std::size_t size) {
    // Spaces after a JSON value are allowed, so the text stays valid at any length. The size must
    // not be below the length of the list, or the unsigned subtraction wraps to a huge number.
    return list + std::string(size - list.size(), ' ');
}

// One artifact request of the player, for the artifact `id`.
Msg ArtifactLevel(std::int32_t id) {
    Msg m;
    m.mutable_artifactuplevelrequest()->set_id(id);
    return m;
}
Msg ArtifactStar(std::int32_t id) {
    Msg m;
    m.mutable_artifactupstarrequest()->set_id(id);
    return m;
}
Msg ArtifactBattle(std::int32_t id) {
    Msg m;
    m.mutable_artifacttobattlerequest()->set_id(id);
    return m;
}
// Owns artifact `id` of the shipped design data at that level, star and copies.
void OwnArtifact(ForgedClient& k, std::int32_t id, std::int32_t level, std::int32_t star,
                 std::int64_t copies) {
    ::Server::GetArtifactDataResponse record;
    // The record is written with this one artifact, so every other id counts as not owned
    // afterwards. Two rows rely on that when they ask for artifact 2.
    auto* a = record.add_artifacts();
    a->set_id(id);
    a->set_level(level);
    a->set_star(star);
    // Copies are kept with the artifact itself, whereas the debris that a star-up costs as well
    // lies in the bag.
    a->set_num(copies);
    k.SetRecord(Records::kArtifacts.key, record);
}

// --- the table ----------------------------------------------------------------

// --- pets and wings -----------------------------------------------------------

constexpr std::int32_t kFox = 3001, kSpirit = 110;
Msg PetLevel(std::int32_t pet) {
    Msg m;
    m.mutable_petleveluprequest()->set_petcid(pet);
    return m;
}
Msg PetsQuick() {
    // Names no pet. The server chooses which ones to raise, so the refusal codes have to tell
    // apart that none is owned, that none can be paid for and that each is at the top.
    Msg m;
    m.mutable_petquickleveluprequest();
    return m;
}
Msg BattlePet(std::int32_t pet) {
    Msg m;
    m.mutable_setbattlepetrequest()->set_petcid(pet);
    return m;
}
Msg WingUnlock(std::int32_t wing) {
    // Names the wing wanted, and the server checks that it is the next on the ladder: with none
    // unlocked, wing 2 is refused even though it exists.
    Msg m;
    m.mutable_unlockwingrequest()->set_unlockwingcid(wing);
    return m;
}
Msg WingWear(std::int32_t wing) {
    // Wings are kept as a highest id, so wearing compares against it: with wing 1 the highest,
    // wing 2 is too high and wing 3 is no wing at all, and the two get different codes.
    Msg m;
    m.mutable_wearwingreruest()->set_wingcid(wing);
    return m;
}
Msg SpiritUse(std::int32_t spirit) {
    Msg m;
    m.mutable_usewingspirititemrequest()->set_wingspiritid(spirit);
    return m;
}
Msg SpiritsQuick() {
    Msg m;
    m.mutable_quickusewingspirititemrequest();
    return m;
}
// The fox stored at a level; its copies are the bag's.
Setup FoxAt(std::int32_t level) {
    // Stores the level alone. Whether the fox is owned depends on its copies in the bag, so rows
    // pair this with Items, and a stored fox with a bag count of zero is refused as not owned.
    return [level](ForgedClient& k) {
        ::Server::GetAllPetDataResponse pets;
        ::App::PetInfoData* p = pets.add_petinfodata();
        p->set_cid(kFox);
        p->set_level(level);
        k.SetRecord("pets", pets);
    };
}
Setup WingsAt(std::int32_t highest, std::int32_t worn, std::int32_t spiritUses = 0) {
    return [=](ForgedClient& k) {
        ::Server::GetWingDataResponse wings;
        // The highest unlocked wing and the worn one are separate, so a player can own a wing and
        // wear none, which is stored as 0.
        wings.set_winghighestcid(highest);
        wings.set_wearwingcid(worn);
        ::App::DictionaryKeyIntValueIntData* d = wings.add_wingspiritdatas();
        d->set_key(kSpirit);
        d->set_value(spiritUses);
        k.SetRecord("wings", wings);
    };
}

// --- cheat books ---------------------------------------------------------------

// Book 30001 of the shipped design data (quality N) and its item, of the same id.
constexpr std::int32_t kCheatBook = 30001, kCheatBookItem = 30001;
Msg CheatsIntensify(std::int32_t id) {
    // Raises one book by one level. The price depends on the level it leaves: 100 gold from level
    // 1, then 200 from level 2.
    Msg m;
    m.mutable_intensifycheatsrequest()->set_cheatsid(id);
    return m;
}
Msg CheatsOneKey(std::vector<std::pair<std::int32_t, std::int32_t>> plan) {
    // The plan is a list of pairs, so a row can name one book twice, or more entries than there
    // are books.
    Msg m;
    auto* r = m.mutable_onekeyintensifycheatsrequest();
    for (const auto& [id, level] : plan) {
        auto* e = r->add_cheatsintensifyinfodata();
        e->set_id(id);
        // The level is the one to end at, not a number of steps. From level 1 to 3 costs 100 + 200
        // = 300 gold, and a target equal to the present level is refused.
        e->set_finallevel(level);
    }
    return m;
}
// Book 30001 stored at a level; its copies are the bag's.
Setup CheatBookAt(std::int32_t level) {
    // Copies are counted in the bag under the book's item, so storing a level does not by itself
    // make the book owned. Used between two steps, it puts the book back to a known level.
    return [level](ForgedClient& k) {
        ::Server::GetAllCheatsDataResponse books;
        ::App::CheatsInfoData* b = books.add_cheatslist();
        b->set_id(kCheatBook);
        b->set_level(level);
        k.SetRecord("cheats", books);
    };
}
// One copy beyond the book of each of the six shipped books.
Setup EverySpareCheatBook(std::int64_t gold) {
    return [gold](ForgedClient& k) {
        k.SetBalance(kGold, gold);
        // Two copies each: one is the book itself and the other is there to spend. The loop covers
        // the ids 30001 to 30006, both ends included.
        for (std::int32_t item = 30001; item <= 30006; ++item) k.SetBalance(item, 2);
    };
}

// --- veins --------------------------------------------------------------------

// The shipped design data's punch medicine, dantian speed-up item, free gift and first fund row.
constexpr std::int32_t kVeinMedicine = 100021, kVeinFire = 100022, kVeinGift = 41600, kVeinFund = 41601;
Msg VeinPunch(bool isAuto) {
    // The automatic punch is the same request with a flag, yet it needs vein level 5, which a
    // punch by hand does not.
    Msg m;
    m.mutable_punchholerequest()->set_isauto(isAuto);
    return m;
}
Msg VeinDecompose() {
    // Clears away the vein that a punch left pending. While one is pending, a further punch is
    // refused, which would hide a shortage of medicine.
    Msg m;
    m.mutable_dressveinrequest();
    return m;
}
Msg VeinOption(std::int32_t type, std::int32_t option) {
    // The type says which option is set and the second number is its value. The rows use type 3,
    // the punch rate, whose value 2 is allowed at vein level 5 and whose value 5 is not.
    Msg m;
    m.mutable_setautopunchholeoptionrequest()->set_autopunchtype(type);
    m.mutable_setautopunchholeoptionrequest()->set_option(option);
    return m;
}
Msg VeinSpeedUp(std::int64_t n) {
    // The number is how many speed-up items to spend, and the server caps it by the waiting time
    // that is left, not just by the bag.
    Msg m;
    m.mutable_reducepubicregionupleveltimerequest()->set_costnum(n);
    return m;
}
Msg VeinGift(std::int32_t id) {
    Msg m;
    m.mutable_receiveveingiftrewardrequest()->set_id(id);
    return m;
}
Msg VeinFundClaim(std::int32_t row, std::int32_t index) {
    // The row is a level of the fund, and the index picks one of its rewards: 0 can be claimed
    // freely and 1 needs the fund to have been bought.
    Msg m;
    m.mutable_receiveveingrowthfundrewardrequest()->set_tokenid(row);
    m.mutable_receiveveingrowthfundrewardrequest()->set_index(index);
    return m;
}
// The stored vein state: the first levels and realm, changed by `edit`.
Setup VeinState(std::function<void(::Server::GetPlayerVeinDataInfoResponse&, ForgedClient&)> edit) {
    // Begins from an empty message each time, so a second use in the same row wipes what the
    // earlier requests did. One row passes an edit that does nothing, for just that effect.
    return [edit = std::move(edit)](ForgedClient& k) {
        ::Server::GetPlayerVeinDataInfoResponse s;
        auto* p = s.mutable_playerveindata();
        p->set_pubicregionlevel(1);
        p->set_veinlevel(1);
        p->set_realmlevel(1);
        p->set_punchholerate(1);
        // The edit comes after the defaults and may override them. It also receives the kit, for
        // end times that are counted from the current clock.
        edit(s, k);
        k.SetRecord(Records::kVeins.key, s);
    };
}

// --- dungeons -------------------------------------------------------------------

namespace D = DungeonsData;
// A pointer to the function and not its result, so the design data is asked for when a test runs
// and not while this file's objects are being initialized.
const std::string& (*const kDungeons)() = DungeonsDesignData;
Msg ArtifactChallenge(std::int32_t level) {
    // The level has to be the next one after the highest passed, so for a new player 1 is admitted
    // and 2 is refused. Each challenge needs a key in the bag.
    Msg m;
    m.mutable_artifactdungeonchallengerequest()->set_artifactdungeonlevelid(level);
    return m;
}
Msg ArtifactResult(std::int32_t level, bool won = true) {
    // Reports a won battle unless told otherwise. The result is accepted once per challenge, and a
    // lost one is refused.
    Msg m;
    m.mutable_artifactdungeonchallengeresultrequest()->set_artifactdungeonlevelid(level);
    m.mutable_artifactdungeonchallengeresultrequest()->set_issuccess(won);
    return m;
}
Msg ArtifactExchange(std::int32_t item) {
    Msg m;
    // The dungeon id is fixed at 1, and the rows vary the shop item alone.
    m.mutable_exchnageartifactdungeonshopitemrequest()->set_artifactdungeonid(1);
    m.mutable_exchnageartifactdungeonshopitemrequest()->set_shopitemid(item);
    return m;
}
Msg ArtifactToken(std::int32_t row, std::int32_t index) {
    Msg m;
    // The row has to be reached by the vitality spent, and the index has to be a track the player
    // holds: 0 is open without a purchase, while 1 and 2 each need their own unlock.
    m.mutable_receiveartifactdungeontokenrewardrequest()->set_artifactdungeontokenrewardid(row);
    m.mutable_receiveartifactdungeontokenrewardrequest()->set_artifactdungeontokenrewardindex(index);
    return m;
}
Msg ArtifactCheats(std::int32_t key, std::vector<std::int32_t> cheats) {
    Msg m;
    auto* p = m.mutable_recordartifactdungeonpreparecheatsrequest()->mutable_cheatsprepare();
    // The key is the level the picks are stored under. The server takes it for level 1 and refuses
    // it for level 2, which is not the first of its dungeon.
    p->set_dungeonlevelid(key);
    for (const std::int32_t id : cheats) p->add_spreparedatas(id);
    return m;
}
Msg TowerResult(std::int32_t level) {
    // Carries the floor and nothing about time or kills, so the server has to judge the result by
    // its own clock.
    Msg m;
    m.mutable_godwardungeonbattleresultrequest()->set_dungeonid(level);
    return m;
}
Msg TowerSelect(std::int32_t id, std::int32_t replace, std::int32_t slot) {
    // The second argument names the enhancement to give up, with 0 for none, and the third is the
    // slot for the new one, counted from zero.
    Msg m;
    m.mutable_selectenhancerequest()->set_id(id);
    m.mutable_selectenhancerequest()->set_replaceenhance(replace);
    m.mutable_selectenhancerequest()->set_slot(slot);
    return m;
}
Msg TowerFund(std::int32_t row, std::int32_t index) {
    Msg m;
    m.mutable_receivegodwardungeongrowthfundrewardrequest()->set_tokenid(row);
    m.mutable_receivegodwardungeongrowthfundrewardrequest()->set_index(index);
    return m;
}
Msg LavaResult(std::int32_t floor) {
    Msg m;
    m.mutable_lavasecretdungeonchallengerequest()->set_dungeonid(floor);
    return m;
}
// A floor's result once `seconds` have passed since its challenge.
Step TowerWon(std::int32_t level, std::int64_t seconds = D::kFloorSeconds) {
    // Each time the message is built the clock moves on by the given seconds, measured from the
    // challenge just before. The default is exactly long enough for a floor, and a row that wants
    // a refusal passes one second less.
    return {"ComBat/GodWarDungeonChallengeResult", [=](ForgedClient& k) {
                k.now += seconds;
                return TowerResult(level);
            }};
}
Step LavaWon(std::int32_t floor, std::int64_t seconds = D::kFloorSeconds) {
    // The same timing as for the tower: the clock moves as the request is built, so the test takes
    // its snapshot of the state after building and not before.
    return {"ComBat/LavaSecretDungeonChallengeResult", [=](ForgedClient& k) {
                k.now += seconds;
                return LavaResult(floor);
            }};
}
Msg LavaReward(std::int32_t id) {
    Msg m;
    m.mutable_receivelavasecretrewardrequest()->set_id(id);
    return m;
}
Msg LavaFund(std::int32_t row, std::int32_t index) {
    Msg m;
    m.mutable_receivelavasecretdungeongrowthfundrewardrequest()->set_tokenid(row);
    m.mutable_receivelavasecretdungeongrowthfundrewardrequest()->set_index(index);
    return m;
}
// A request sent while setting up, which must be accepted.
Setup Sent(std::string path, Msg m) {
    // The counterpart of Send for use as a row's setup. Path and message are moved into the
    // closure, and a refusal is a fatal failure that the test body looks for afterwards.
    return [path = std::move(path), m = std::move(m)](ForgedClient& k) {
        const ::Server::ServerMessage r = k.Send(path, m);
        ASSERT_EQ(r.result().errcode(), 0) << path << ": " << r.result().errmsg();
    };
}
// The artifact dungeon open by the chapters, with keys in the bag.
Setup ArtifactOpen(std::int64_t keys = 5) {
    return [keys](ForgedClient& k) {
        // Chapter 3 is where this dungeon opens: with chapter 2 as the highest passed, the same
        // challenge is refused as too low a level.
        k.SetPassedChapter(3);
        k.SetBalance(D::kKey, keys);
    };
}
// The stored artifact dungeon in a running token period, changed by `edit`.
Setup ArtifactState(std::function<void(::Server::GetArtifactDungeonDataResponse&)> edit) {
    return [edit = std::move(edit)](ForgedClient& k) {
        ::Server::GetArtifactDungeonDataResponse s;
        // The token period runs from now to 1000 seconds ahead. The shop and login stamps are now
        // as well, so the stored counts belong to the current day and period.
        s.set_tokenstatrtime(k.now.load());
        s.set_tokenendtime(k.now.load() + 1000);
        s.set_recorshopdatetime(k.now.load());
        s.set_lastlogintime(k.now.load());
        // Runs last and works on the whole record, so an edit can set what was spent, which tiers
        // are unlocked and what the shop has exchanged.
        edit(s);
        k.SetRecord(Records::kArtifactDungeon.key, s);
    };
}
// The tower and the lava dungeon open by the chapters.
void FloorsOpen(ForgedClient& k) {
    // Has the shape of a setup, so rows pass it by name. Rows that want the dungeons closed again
    // set the chapter to one below this constant.
    k.SetPassedChapter(D::kFloorsChapter);
}
// The stored tower on today's run, changed by `edit`, and open.
Setup TowerState(std::function<void(::App::GodWarDungeonDataInfo&)> edit) {
    return [edit = std::move(edit)](ForgedClient& k) {
        // Opening comes with the state, so a row that wants the tower stored but shut has to lower
        // the chapter after this setup has run.
        FloorsOpen(k);
        ::Server::GetGodWarDungeonDataResponse s;
        auto* d = s.mutable_godwardungeondata();
        // By default the run stands at floor 1 with nothing passed, no picks open and an empty
        // pool. The login stamp of now makes it today's run.
        d->set_currlevel(1);
        d->set_lastlogintime(k.now.load());
        edit(*d);
        k.SetRecord(Records::kGodWarDungeon.key, s);
    };
}
Setup LavaState(std::function<void(::Server::GetLavaSecretDungeonDataResponse&)> edit) {
    return [edit = std::move(edit)](ForgedClient& k) {
        FloorsOpen(k);
        ::Server::GetLavaSecretDungeonDataResponse s;
        // Floor 1 with nothing passed, unless the edit says otherwise. As with the tower, the
        // record is replaced whole, so using this between two steps forgets the rewards claimed
        // before it.
        s.set_currlevel(1);
        edit(s);
        k.SetRecord(Records::kLavaSecretDungeon.key, s);
    };
}
// A pick of an offered enhancement the tower does not hold yet, into the
// next slot moved by `slotsOn`, replacing `replace`.
Step TowerNewPick(std::int32_t replace = 0, std::int32_t slotsOn = 0) {
    return {"GodWarDungeon/SelectEnhance", [=](ForgedClient& k) {
                // Reads the stored run when the request is built, since what is held and what is
                // offered depend on the pick made before.
                const auto s = k.Record<::Server::GetGodWarDungeonDataResponse>(Records::kGodWarDungeon.key)
                                   .godwardungeondata();
                // Ends as the last offered id that is not held yet. It stays 0 if each offered one
                // is held already, and then the request names no enhancement.
                std::int32_t pick = 0;
                for (const std::int32_t id : s.enhancepool())
                    if (std::none_of(s.haveenhances().begin(), s.haveenhances().end(),
                                     [id](const auto& e) { return e.id() == id; }))
                        pick = id;
                // When replacing, slot 0 is named. Otherwise the slot is the number held, which is
                // the next free one: with one held that is slot 1, and a slotsOn of 1 asks for
                // slot 2.
                return TowerSelect(pick, replace, replace != 0 ? 0 : s.haveenhances_size() + slotsOn);
            }};
}
// A pick of the one enhancement of the design data's four not offered.
Step TowerPickNotOffered() {
    return {
        "GodWarDungeon/SelectEnhance", [](ForgedClient& k) {
            // The pool is read at the moment of sending, so the pick is outside whatever is on
            // offer after the first selection.
            const auto s = k.Record<::Server::GetGodWarDungeonDataResponse>(Records::kGodWarDungeon.key)
                               .godwardungeondata();
            // The design data knows four enhancements. With three of them in the pool the loop
            // finds the one left over, so the id is real and the refusal is about the offer.
            std::int32_t pick = 0;
            for (std::int32_t id = 1; id <= 4; ++id)
                if (std::find(s.enhancepool().begin(), s.enhancepool().end(), id) == s.enhancepool().end())
                    pick = id;
            return TowerSelect(pick, 0, s.haveenhances_size());
        }};
}
Msg ArtifactSkills(std::int32_t key, std::vector<std::int32_t> skills) {
    Msg m;
    // Skills go through their own request but use the same list shape as the cheat picks. One id
    // that is no hero skill spoils the whole list, even beside a valid one.
    auto* p = m.mutable_recordartifactdungeonprepareskillrequest()->mutable_skillprepare();
    p->set_dungeonlevelid(key);
    for (const std::int32_t id : skills) p->add_spreparedatas(id);
    return m;
}
Msg TowerCheats(std::vector<std::int32_t> cheats) {
    Msg m;
    // The request field appears with the first id, so an empty list would send a message that
    // carries no request.
    for (const std::int32_t id : cheats) m.mutable_changegodwardungeoncheatsrequest()->add_cheats(id);
    return m;
}
Msg LavaSkills(std::vector<std::int32_t> skills) {
    Msg m;
    // The row adds an id of 0 behind a valid skill, which shows that 0 does not pass as an empty
    // place here, unlike in the auto-play slots.
    for (const std::int32_t id : skills) m.mutable_changelavasecretdungeonskillsrequest()->add_skills(id);
    return m;
}

// --- profile and leaderboards ------------------------------------------------

Msg Rename(const std::string& name) {
    Msg m;
    // The name goes out byte for byte, so that spaces, control characters and look-alike letters
    // reach the server's own checks.
    m.mutable_renamerequest()->set_name(name);
    return m;
}
Msg WearPortrait(std::int32_t id) {
    Msg m;
    m.mutable_replaceheadportraitrequest()->set_id(id);
    return m;
}
Msg WearFrame(std::int32_t id) {
    Msg m;
    m.mutable_replaceheadframerequest()->set_id(id);
    return m;
}
Msg WearTitle(std::int32_t id) {
    Msg m;
    m.mutable_replacenicknamerequest()->set_id(id);
    return m;
}
// The stored profile, changed by `edit`.
Setup ProfileState(std::function<void(::App::IndividuationDataInfo&, ForgedClient&)> edit) {
    return [edit = std::move(edit)](ForgedClient& k) {
        // Unlike the dungeon states, this starts from the stored record, so the name and the
        // default portrait survive and the edit adds to them.
        auto p = k.Record<::App::IndividuationDataInfo>(Records::kProfile.key);
        edit(p, k);
        k.SetRecord(Records::kProfile.key, p);
    };
}
// A frame 2 and a title 2 that end ten seconds from now.
Setup EndingSoon() {
    return ProfileState([](auto& p, ForgedClient& k) {
        auto* f = p.add_alreadyhaveheadframe();
        f->set_id(2);
        // The end second still counts: the rows wear the frame at exactly ten seconds and are
        // refused at eleven.
        f->set_endtime(k.now + 10);
        auto* n = p.add_alreadyhavenickname();
        n->set_id(2);
        n->set_endtime(k.now + 10);
    });
}
// The free first rename done and `renames` left today.
Setup Renamed(std::int32_t renames) {
    // The order matters. The rename uses up the free one, and the day's count is written after it,
    // so the count the row starts from is exact.
    return Both(Sent("Individuation/Rename", Rename("first")),
                ProfileState([renames](auto& p, ForgedClient&) { p.set_todaycanrenamenum(renames); }));
}
// Another player holding `name`; the sender stays the forger.
Setup OtherNamed(std::string name) {
    return [name = std::move(name)](ForgedClient& k) {
        // Register makes the new player the sender, so the forger has to be remembered before and
        // put back after. Otherwise the row would rename the wrong player.
        const Account me = k.sender;
        k.Register("other");
        ASSERT_EQ(k.Send("Individuation/Rename", Rename(name)).result().errcode(), 0);
        k.sender = me;
    };
}
Setup FilteredWord() {
    return [](ForgedClient&) {
        // The filter is shared by the whole process, so the static makes it load once however many
        // rows ask. It stays loaded for tests that run later in the same process.
        static const bool once = (cfg::Rules::ProfanityFilter::Init("坏词"), true);
        (void)once;
    };
}
Msg Board(std::int32_t board, std::int32_t start, std::int32_t end, std::int32_t server = 1) {
    Msg m;
    auto* r = m.mutable_getleaderboardrequest();
    // The board's kind runs from 1 to 6, and 0 and 7 are refused. The server id defaults to the
    // player's own, 1.
    r->set_leaderboardtype(board);
    r->set_serverid(server);
    r->set_arenaid(1);
    // Start and end are ranks that count from 1, and both belong to the page. A request for 2 to
    // 101 asks for 100 ranks and passes, while 1 to 101 asks for 101.
    r->set_start(start);
    r->set_end(end);
    return m;
}
Msg BoardIds(int n) {
    Msg m;
    auto* r = m.mutable_getleaderboardrequest();
    r->set_leaderboardtype(1);
    r->set_serverid(1);
    // The ids are 1 to n, nearly all of them unknown players. The bound is on how many are asked
    // for, so it does not matter whether they exist.
    for (int i = 0; i < n; ++i) r->add_arenaids(i + 1);
    return m;
}
// The server's own figure of the sender's power.
std::int64_t KeptPower(ForgedClient& k) {
    // Asks the server itself, since the exact bound of the power row is the figure it keeps.
    // Building a step may therefore send a request of its own first.
    Msg m;
    m.mutable_testpowerrequest();
    const ::Server::ServerMessage r = k.Send("Arena/TestPower", m);
    EXPECT_EQ(r.result().errcode(), 0) << r.result().errmsg();
    // A power of zero would make the bound meaningless, as it would be the same as for a player
    // without growth.
    EXPECT_GT(r.testpowerresponse().power(), 0);
    return r.testpowerresponse().power();
}
Msg Power(std::int64_t power) {
    Msg m;
    // The claimed figure is signed, so a row can send -1. Zero is accepted, and so is the server's
    // own figure, while one above it is refused.
    m.mutable_recordplayerhistoryhighpowerrequest()->set_historyhighpower(power);
    return m;
}
const std::string& (*const kProfile)() = ProfileDesignData;

// The shop's requests and its state as the fixture's setups shape it.
using namespace ShopRequests;
// The player's shop with `edit` applied, and `diamonds` and `badges` held.
Setup ShopState(std::int64_t diamonds, std::int64_t badges,
                std::function<void(::App::ShopInfoData&)> edit = nullptr) {
    // The stored shop is the starting point, so the free draws and the black market's goods of a
    // new player are there for the rows that need them.
    return [=](ForgedClient& k) {
        auto s = k.Record<::App::ShopInfoData>(Records::kShop.key);
        // Applied before the merchant's goods are replaced, so an edit can shape the rest of the
        // shop but not those goods.
        if (edit) edit(s);
        // The merchant's goods are the secret seed's; these two are the test's.
        s.clear_xingshangreslist();
        // Good 11 lies in slot 1 and good 21 in slot 2, neither bought yet. Rows that ask for 13,
        // or for 11 in slot 2, are refused because of this fixed pair.
        for (const auto& [parent, id] : {std::pair{1, 11}, std::pair{2, 21}}) {
            auto* g = s.add_xingshangreslist();
            g->set_parentid(parent);
            g->set_id(id);
            g->set_purchasenum(0);
        }
        k.SetRecord(Records::kShop.key, s);
        // Both purses are set even when given as zero, so what a new player starts with cannot pay
        // for a draw by accident.
        k.SetBalance(ShopData::kDiamond, diamonds);
        k.SetBalance(ShopData::kBadge, badges);
    };
}
Setup NoFreeDraws(std::int64_t diamonds) {
    // All three free counters go to zero, so the very next draw of any box has to be paid and the
    // diamonds alone decide.
    return ShopState(diamonds, 0, [](auto& s) {
        s.set_freelotteryequipnum(0);
        s.set_freelotterycheatsnum(0);
        s.set_freelotterypetnum(0);
    });
}
const std::string& (*const kShop)() = ShopDesignData;

// Rows that have both steps aim to keep them alike but for the one thing the rule is about, and
// stock enough of the rest that no other shortage can answer instead. The codes are compared
// exactly, so a row also fixes which of several possible refusals comes first. The setups of the
// rows run in kits of their own and share no player or store.
const Refusal kRefusals[] = {
    // Transport
    {.name = "ATokenReplacedByALaterLogin",
     .at = Step{"user/heartbeat", Empty()},
     .between =
         [](ForgedClient& k) {
             // The old session has to be copied before the second login, since Register replaces
             // the sender. With it put back, the request goes out under the token that the later
             // login displaced.
             const Account old = k.sender;
             k.Register("forger");
             k.sender = old;
         },
     .past = {"user/heartbeat", Empty()},
     .code = ::Oru::ErrorCode_InvalidToken},
    // One request per path: another riding along its envelope is neither served
    // nor counted toward tasks.
    {.name = "APlayerUpdateCarryingAnEmptyChallenge",
     .at = Step{"player/UpdatePlayerData", UpdatePlayer()},
     .past = {"player/UpdatePlayerData", Carrying(UpdatePlayer(), WithField("chapterChallengeRequest"))},
     .code = -1},
    {.name = "AnEnergySyncCarryingAnEliteChallenge",
     .at = Step{"player/SyncPlayerEnergy", WithField("syncPlayerEnergyRequest")},
     .past = {"player/SyncPlayerEnergy",
              Carrying(WithField("syncPlayerEnergyRequest"), WithField("EliteChapterChallengeRequest"))},
     .code = -1},
    {.name = "ATaskListCarryingAnIdleClaim",
     .at = Step{"task/GetAllTaskData", WithField("GetAllTaskDataRequest")},
     .past = {"task/GetAllTaskData", Carrying(WithField("GetAllTaskDataRequest"), HangUp())},
     .code = -1},
    {.name = "AChallengeCarryingASweep",
     .setup = [](ForgedClient& k) { k.SetPassedChapter(1); },
     .at = Step{"ComBat/ChapterChallenge", Challenge(1)},
     .past = {"ComBat/ChapterChallenge", Carrying(Challenge(1), Sweep(1))},
     .code = -1},
    {.name = "AHeartbeatCarryingAnArchive",
     .at = Step{"user/heartbeat", Empty()},
     .past = {"user/heartbeat", [](ForgedClient& k) { return Upload(k.sender.userId, "save", 1); }},
     .code = -1},
    {.name = "AGmPathWithoutTheDeveloperFlag", .past = {"GM/GMAddItemResponse", GmAdd()}, .code = -1},
    {.name = "AnUnknownGmOrderChangesNothing",
     .past = {"GM/GMOrderResponse", GmOrder("nosuchorder")},
     .code = 0,
     .developer = true},
    {.name = "AnElitePassWithoutTheDeveloperFlag", .past = {"EliteChapter/PassChapter", ElitePass(0)}, .code = -1},
    {.name = "ATextOverItsBound",
     .at = Step{"Guide/UpdateGuideData", Guide(PaddedList("[1]", kMaxTextBytes))},
     .past = {"Guide/UpdateGuideData", Guide(PaddedList("[1,2]", kMaxTextBytes + 1))},
     .code = -1},
    {.name = "ABytesFieldOverItsBound",
     .at = Step{"archive/UploadArchive",
                [](ForgedClient& k) { return Upload(k.sender.userId, std::string(kMaxDataBytes, 'a'), 1); }},
     .past = {"archive/UploadArchive",
              [](ForgedClient& k) { return Upload(k.sender.userId, std::string(kMaxDataBytes + 1, 'b'), 2); }},
     .code = -1},
    {.name = "ARepeatedFieldOverItsBound",
     .at = Step{"player/SkillNewRecrd", SkillsSeen(1, kMaxRepeated)},
     .past = {"player/SkillNewRecrd", SkillsSeen(2, kMaxRepeated + 1)},
     .code = -1},

    // Login identity
    // An account is made whole or not at all: the player, its token and every
    // feature's start state in one unit.
    {.name = "ARegistrationWhoseStartStateCannotBeStored",
     .setup = RecordWritesFail("tasks"),
     .past = {"user/register", Registration("newcomer")},
     .code = ::Oru::ErrorCode_Exception},
    {.name = "AQuickLoginOncePerVerification",
     .setup = [](ForgedClient& k) { Send(k, "QuickAndroid/VerifyAccount", QuickVerify("sdk")); },
     .at = Step{"user/register", QuickRegister("0_sdk")},
     .past = {"user/register", QuickRegister("0_sdk")},
     .code = -1},
    {.name = "AQuickLoginOnAnotherChannelThanVerified",
     .setup = [](ForgedClient& k) { Send(k, "QuickAndroid/VerifyAccount", QuickVerify("sdk")); },
     .past = {"user/register", QuickRegister("5_sdk")},
     .code = -1},
    {.name = "AQuickVerificationOfAnotherChannel",
     .at = Step{"QuickAndroid/VerifyAccount", QuickVerify("sdk", 0)},
     .past = {"QuickAndroid/VerifyAccount", QuickVerify("sdk", 5)},
     .code = -1},
    {.name = "AQuickVerificationWithAnotherToken",
     .at = Step{"QuickAndroid/VerifyAccount", QuickVerify("sdk")},
     .past = {"QuickAndroid/VerifyAccount", QuickVerify("sdk", std::nullopt, "forged")},
     .code = -1},
    {.name = "AQuickVerificationOlderThanFiveMinutes",
     .setup =
         [](ForgedClient& k) {
             // At time t early is verified and at t + 1 late. The clock then stands at t + 301, so
             // late is 300 seconds old and still good, while early is 301 seconds old and refused.
             Send(k, "QuickAndroid/VerifyAccount", QuickVerify("early"));
             k.now += 1;
             Send(k, "QuickAndroid/VerifyAccount", QuickVerify("late"));
             k.now += 300;
         },
     .at = Step{"user/register", QuickRegister("0_late")},
     .past = {"user/register", QuickRegister("0_early")},
     .code = -1},
    {.name = "TheEarliestOfTooManyQuickVerifications",
     .setup =
         [](ForgedClient& k) {
             // Sends 1001 verifications, u0 to u1000, where the server keeps 1000. The first has
             // been pushed out, so u1 is the oldest that can still log in.
             for (int i = 0; i <= 1000; ++i) Send(k, "QuickAndroid/VerifyAccount", QuickVerify("u" + std::to_string(i)));
         },
     .at = Step{"user/register", QuickRegister("0_u1")},
     .past = {"user/register", QuickRegister("0_u0")},
     .code = -1},

    // Cloud archive
    {.name = "AnArchiveOfAnotherUser",
     .at = Step{"archive/UploadArchive", [](ForgedClient& k) { return Upload(k.sender.userId, "mine", 1); }},
     .past = {"archive/UploadArchive", [](ForgedClient& k) { return Upload(k.sender.userId + 1, "theirs", 2); }},
     .code = ::Oru::ErrorCode_InvalidUser},
    {.name = "AnArchiveInfoOfAnotherUser",
     .at = Step{"archive/GetArchiveInfo", [](ForgedClient& k) { return ArchiveInfo(k.sender.userId); }},
     .past = {"archive/GetArchiveInfo", [](ForgedClient& k) { return ArchiveInfo(k.sender.userId + 1); }},
     .code = ::Oru::ErrorCode_InvalidUser},
    {.name = "AnArchiveWhoseHashDoesNotMatch",
     .at = Step{"archive/UploadArchive", [](ForgedClient& k) { return Upload(k.sender.userId, "old", 1); }},
     .past = {"archive/UploadArchive",
              [](ForgedClient& k) { return Upload(k.sender.userId, "new", Vell::Md5::Hex(std::string_view("old")), 2); }},
     .code = -1},

    // Payments
    {.name = "AProductNotInTheCatalogue",
     .at = Step{"Payment/BuyProduct", Buy("oru.gems.60")},
     .past = {"Payment/BuyProduct", Buy("oru.gems.free")},
     .code = -1},
    {.name = "APackageOfAnotherProduct",
     .at = Step{"Payment/BuyProduct", Buy("oru.gems.60", "mall.stick.60")},
     .past = {"Payment/BuyProduct", Buy("oru.gems.60", "mall.stick.980")},
     .code = -1},
    {.name = "APackageNotInTheDesignData",
     .at = Step{"Payment/BuyProduct", Buy("oru.gems.60", "mall.stick.60")},
     .past = {"Payment/BuyProduct", Buy("oru.gems.60", "mall.stick.60.free")},
     .code = -1},
    {.name = "AVerifyBeforeTheChannelsNotice",
     .setup =
         [](ForgedClient& k) {
             // Two orders of a product that may be bought repeatedly, so both stay open. They
             // differ in nothing but the channel's payment notice.
             BuyNoted(k, "oru.gems.60");
             BuyNoted(k, "oru.gems.60", "unpaid", false);
         },
     .at = Step{PayPath("verify"), PayStep("verify")},
     .past = {PayPath("verify"), PayStep("verify", "unpaid")},
     .code = -1},
    {.name = "AVerifyAfterAForgedNotice",
     .setup =
         [](ForgedClient& k) {
             // A properly paid order for the accepted step, and next to it an unpaid one at which
             // the bad notices below are aimed.
             BuyNoted(k, "oru.gems.60");
             BuyNoted(k, "oru.gems.60", "forged", false);
             const std::string id = k.notes["forged"];
             // The notice names a real order but is signed with a wrong key, so it is turned away
             // with 403 and the order stays unpaid.
             Oru::App::Pay::QuickPayNotice notice = Oru::App::Pay::MakeQuickPayNotice("guessed key", id);
             EXPECT_EQ(k.ChannelNotice(Oru::App::Pay::ToJson(notice)), 403);
             // Here the right key signs another order id than the notice names, which shows that
             // the signature is bound to the order.
             notice.sign = Oru::App::Pay::QuickPayNoticeSign(Oru::BuildSecrets::kQuickPayNoticeKey, id + "x");
             EXPECT_EQ(k.ChannelNotice(Oru::App::Pay::ToJson(notice)), 403);
             // An order id that is a number and not a text is a malformed notice and gets 400, as
             // does the body of blanks that follows.
             EXPECT_EQ(k.ChannelNotice("{\"cporderid\":1}"), 400);
             EXPECT_EQ(k.ChannelNotice(std::string(2048, ' ')), 400);
             // An order id the server does not hold gives 404, which keeps it apart from a bad
             // signature.
             EXPECT_EQ(k.ChannelPaid("no-such-order"), 404);
         },
     .at = Step{PayPath("verify"), PayStep("verify")},
     .past = {PayPath("verify"), PayStep("verify", "forged")},
     .code = -1},
    {.name = "APaymentStepAskedAgain",
     .setup = [](ForgedClient& k) { BuyNoted(k, "oru.gems.60"); },
     .at = Step{PayPath("verify"), PayStep("verify")},
     .past = {PayPath("verify"), PayStep("verify")},
     .code = ::Oru::ErrorCode_PaymentAlreadyHandleInOtherTrans},
    {.name = "APaymentStepOutOfTurn",
     .setup = [](ForgedClient& k) { BuyNoted(k, "oru.gems.60"); },
     .at = Step{PayPath("verify"), PayStep("verify")},
     .past = {PayPath("complete"), PayStep("complete")},
     .code = ::Oru::ErrorCode_PaymentAlreadyHandleInOtherTrans},
    {.name = "APaymentRewardReplayed",
     .setup =
         [](ForgedClient& k) {
             // The reward can be asked for only after a verify, so the setup goes that far and
             // leaves the first reward to the accepted step. The repeat must not pay again.
             BuyNoted(k, "oru.gems.60");
             Send(k, PayPath("verify"), PayStep("verify")(k));
         },
     .at = Step{PayPath("reward"), PayStep("reward")},
     .past = {PayPath("reward"), PayStep("reward")},
     .code = ::Oru::ErrorCode_PaymentAlreadyHandleInOtherTrans},
    {.name = "APaymentStepOnAnotherPlayersTransaction",
     .setup =
         [](ForgedClient& k) {
             // The victim's order is paid as well, so the one reason left to refuse the verify is
             // that the transaction belongs to someone else.
             const Account me = k.sender;
             k.Register("victim");
             BuyNoted(k, "oru.gems.300", "theirs");
             k.sender = me;
             // The forger's own order goes under the default note, apart from the victim's under
             // theirs, so the two steps name different transactions.
             BuyNoted(k, "oru.gems.300");
         },
     .at = Step{PayPath("verify"), PayStep("verify")},
     .past = {PayPath("verify"), PayStep("verify", "theirs")},
     .code = -1},
    {.name = "ACardOrderedWhenOwned",
     .at = Step{"Payment/BuyProduct", Buy("oru.permanentcard")},
     .between =
         [](ForgedClient& k) {
             ::Server::GetCardDataResponse cards;
             // Ownership is written straight into the card record, so the row tests the check at
             // the order without taking a card through payment.
             cards.set_ishavepermanentcard(true);
             k.SetRecord("card", cards);
         },
     .past = {"Payment/BuyProduct", Buy("oru.permanentcard")},
     .code = -1},

    // A once-only package has one open order: asked again before it is paid,
    // the same order is the answer; once paid, a second is refused.
    {.name = "AOnceOnlyPackageOrderedAgainBeforeItsOrderIsPaid",
     .at = Step{"Payment/BuyProduct", Buy("oru.firstcharge.1")},
     .past = {"Payment/BuyProduct", Buy("oru.firstcharge.1")},
     .code = 0},
    {.name = "AOnceOnlyPackageOrderedAgainWhileItsPaidOrderAwaitsItsReward",
     .setup = [](ForgedClient& k) { BuyNoted(k, "oru.firstcharge.1"); },
     .at = Step{PayPath("verify"), PayStep("verify")},
     .past = {"Payment/BuyProduct", Buy("oru.firstcharge.1")},
     .code = -1},
    // Two paid orders of it, as a server that checked only at the order let
    // them be placed: the reward step pays the first and keeps the second unpaid.
    {.name = "AOnceOnlyPackageRewardedForASecondPaidOrder",
     .setup =
         [](ForgedClient& k) {
             // The order check would not let two such orders come about, so they are stored by
             // hand. That leaves the limit to the reward step.
             BuyTwoPaidOrders(k, "oru.firstcharge.1");
         },
     .at = Step{PayPath("reward"), PayStep("reward")},
     .past = {PayPath("reward"), PayStep("reward", "second")},
     .code = ::Oru::ErrorCode_ReachedLimit},

    // A push gift's offer is one purchase, as a once-only package is: the
    // daily offer (gift 3) is put on offer by the login check first.
    {.name = "APushGiftOrderedAgainBeforeItsOrderIsPaid",
     .setup = Sent("PushGift/PushGiftCheckLogin", WithField("PushGiftCheckLoginRequest")),
     .at = Step{"Payment/BuyProduct", Buy("oru.pushgift.3")},
     .past = {"Payment/BuyProduct", Buy("oru.pushgift.3")},
     .code = 0},
    {.name = "APushGiftOrderedAgainWhileItsPaidOrderAwaitsItsReward",
     .setup =
         [](ForgedClient& k) {
             // The login check must come first, because a push gift that is not on offer cannot be
             // ordered at all.
             Send(k, "PushGift/PushGiftCheckLogin", WithField("PushGiftCheckLoginRequest"));
             BuyNoted(k, "oru.pushgift.3");
         },
     .at = Step{PayPath("verify"), PayStep("verify")},
     .past = {"Payment/BuyProduct", Buy("oru.pushgift.3")},
     .code = -1},
    {.name = "APushGiftRewardedForASecondPaidOrder",
     .setup =
         [](ForgedClient& k) {
             // Offer first, then the two orders. The accepted reward marks the gift as bought, and
             // the second paid order then meets the limit.
             Send(k, "PushGift/PushGiftCheckLogin", WithField("PushGiftCheckLoginRequest"));
             BuyTwoPaidOrders(k, "oru.pushgift.3");
         },
     .at = Step{PayPath("reward"), PayStep("reward")},
     .past = {PayPath("reward"), PayStep("reward", "second")},
     .code = ::Oru::ErrorCode_ReachedLimit},

    // Gift codes
    {.name = "AGiftCodeUsedTwice",
     .at = Step{"GiftPackCode/use", GiftCode("ORULOCAL")},
     .past = {"GiftPackCode/use", GiftCode("ORULOCAL")},
     .code = ::Oru::ErrorCode_TimesLimit},
    {.name = "AGiftCodeWithAForgedSign",
     .at = Step{"GiftPackCode/use", GiftCode("ORUBOOK")},
     .past = {"GiftPackCode/use", GiftCode("ORULOCAL", false)},
     .code = -1},

    // Battles: energy, unlocks and the admitted battle
    {.name = "AChallengeWithTheEnergyShort",
     .setup = [](ForgedClient& k) { k.SetBalance(k.ItemId("Energy"), 2 * Cost(k) - 1); },
     .at = Step{"ComBat/ChapterChallenge", Challenge(1)},
     .past = {"ComBat/ChapterChallenge", Challenge(1)},
     .code = -1},
    // Energy grown back on the way to a refusal is kept only with its time:
    // the refusal keeps neither, and the next request grows the point once.
    {.name = "AChallengeShortOnceAPointGrewBack",
     .setup = [](ForgedClient& k) { k.SetBalance(k.ItemId("Energy"), Cost(k)); },
     .at = Step{"ComBat/ChapterChallenge", Challenge(1)},
     .between = OnePointGrowsBack,
     .past = {"ComBat/ChapterChallenge", Challenge(1)},
     .code = -1},
    {.name = "AnEliteChallengeShortOnceAPointGrewBack",
     .setup =
         [](ForgedClient& k) {
             // The table says which chapter opens elite chapter 1. With it passed, energy is the
             // one thing that can fail.
             k.SetPassedChapter(k.Tables().EliteChapter()->Get(1).UnlockChapterid);
             // Exactly one challenge's worth, so the accepted step empties the purse. The single
             // point that grows back afterwards does not pay for another.
             k.SetBalance(k.ItemId("Energy"), EliteCost(k));
         },
     .at = Step{"ComBat/EliteChapterChallenge", EliteChallenge(1)},
     .between = OnePointGrowsBack,
     .past = {"ComBat/EliteChapterChallenge", EliteChallenge(1)},
     .code = -1},
    {.name = "AChallengeTwoAboveTheHighestPassed",
     .setup = [](ForgedClient& k) { k.SetPassedChapter(1); },
     .at = Step{"ComBat/ChapterChallenge", Challenge(2)},
     .past = {"ComBat/ChapterChallenge", Challenge(3)},
     .code = -1},
    {.name = "AnEliteChallengeBeforeItsUnlockChapter",
     .setup = [](ForgedClient& k) { k.SetPassedChapter(k.Tables().EliteChapter()->Get(1).UnlockChapterid); },
     .at = Step{"ComBat/EliteChapterChallenge", EliteChallenge(1)},
     .between = [](ForgedClient& k) { k.SetPassedChapter(k.Tables().EliteChapter()->Get(1).UnlockChapterid - 1); },
     .past = {"ComBat/EliteChapterChallenge", EliteChallenge(1)},
     .code = -1},
    {.name = "AResultReportedTwice",
     .setup = [](ForgedClient& k) { Send(k, "ComBat/ChapterChallenge", Challenge(1)); },
     .at = Step{"ComBat/ChapterChallengeResult", ChapterResult(1, 30, false)},
     .past = {"ComBat/ChapterChallengeResult", ChapterResult(1, 30, false)},
     .code = -1},
    {.name = "AResultForAnotherChapterThanAdmitted",
     .setup =
         [](ForgedClient& k) {
             // With chapter 1 passed, chapter 2 may be challenged and is the battle on record. The
             // accepted step is a sync, which shows that the battle is open without closing it.
             k.SetPassedChapter(1);
             Send(k, "ComBat/ChapterChallenge", Challenge(2));
         },
     .at = Step{"ComBat/BattleInfoSync", Sync(1, 0)},
     .past = {"ComBat/ChapterChallengeResult", ChapterResult(1, 30, false)},
     .code = -1},
    {.name = "AMinuteSyncForAnotherKindOfBattle",
     .setup = [](ForgedClient& k) { Send(k, "ComBat/ChapterChallenge", Challenge(1)); },
     .at = Step{"ComBat/BattleInfoSync", Sync(1, 0)},
     .past = {"ComBat/BattleInfoSync", Sync(2, 0)},
     .code = -1},

    // First-pass chapter rewards
    {.name = "AFirstPassRewardOneSecondShortOfItsProgress",
     .setup = [](ForgedClient& k) { k.SetChapterProgress(1, Process(k, 1, 1)); },
     .at = Step{"chapter/GetChapterReward", ChapterReward(1, 1)},
     .between = [](ForgedClient& k) { k.SetChapterProgress(2, Process(k, 2, 1) - 1); },
     .past = {"chapter/GetChapterReward", ChapterReward(2, 1)},
     .code = ::Oru::ErrorCode_TimesLimit},
    {.name = "TheLastFirstPassRewardOfAChapterNotPassed",
     .setup =
         [](ForgedClient& k) {
             // Chapter 1 is passed and chapter 2 is not, while both have the progress their last
             // reward asks for. What separates the two claims is the pass itself.
             k.SetPassedChapter(1);
             k.SetChapterProgress(1, Process(k, 1, 2));
             k.SetChapterProgress(2, Process(k, 2, 2));
         },
     .at = Step{"chapter/GetChapterReward", ChapterReward(1, 2)},
     .past = {"chapter/GetChapterReward", ChapterReward(2, 2)},
     .code = ::Oru::ErrorCode_TimesLimit},
    {.name = "AFirstPassRewardClaimedTwice",
     .setup = [](ForgedClient& k) { k.SetChapterProgress(1, Process(k, 1, 0)); },
     .at = Step{"chapter/GetChapterReward", ChapterReward(1, 0)},
     .past = {"chapter/GetChapterReward", ChapterReward(1, 0)},
     .code = ::Oru::ErrorCode_TimesLimit},

    // Idle rewards
    {.name = "AnIdleClaimUnderAMinute",
     .setup = [](ForgedClient& k) { SetIdleStart(k, k.now - 60); },
     .at = Step{"chapter/GetHangUpReward", HangUp()},
     .between = [](ForgedClient& k) { k.now += 59; },
     .past = {"chapter/GetHangUpReward", HangUp()},
     .code = -1},
    {.name = "AQuickIdleClaimPastTheDaysCount",
     .setup =
         [](ForgedClient& k) {
             // Starts at 1, so it uses all but one of the day's claims and the accepted step takes
             // the last. If the table grants a single claim a day, the loop sends nothing.
             for (int i = 1; i < QuickClaimsADay(k); ++i) Send(k, "chapter/GetQuickHangUpReward", QuickHangUp());
         },
     .at = Step{"chapter/GetQuickHangUpReward", QuickHangUp()},
     .between = [](ForgedClient& k) { k.now = NextMidnight(k.now) - 1; },
     .past = {"chapter/GetQuickHangUpReward", QuickHangUp()},
     .code = ::Oru::ErrorCode_TimesLimit},
    {.name = "ASecondNewDayOnTheSameDay",
     .setup = [](ForgedClient& k) { k.now = NextMidnight(k.now); },
     .at = Step{"player/UpdatePlayerData", UpdatePlayer()},
     .between = [](ForgedClient& k) { k.now += 86399; },
     .past = {"player/UpdatePlayerData", UpdatePlayer()},
     .code = 0},

    // Sweeps and double rewards
    {.name = "ASweepOfAChapterNotPassed",
     .setup = [](ForgedClient& k) { k.SetPassedChapter(1); },
     .at = Step{"ComBat/ChapterSweep", Sweep(1)},
     .past = {"ComBat/ChapterSweep", Sweep(2)},
     .code = -1},
    {.name = "ASweepWithTheEnergyShort",
     .setup =
         [](ForgedClient& k) {
             // The sweep is open, and the energy is one point short of two: the first takes one
             // cost and leaves a cost less one.
             k.SetPassedChapter(1);
             k.SetBalance(k.ItemId("Energy"), 2 * Cost(k) - 1);
         },
     .at = Step{"ComBat/ChapterSweep", Sweep(1)},
     .past = {"ComBat/ChapterSweep", Sweep(1)},
     .code = -1},
    {.name = "ASweepShortOnceAPointGrewBack",
     .setup =
         [](ForgedClient& k) {
             // The energy covers one sweep exactly. The point that grows back before the second is
             // not enough, and the refusal must not store it without its time.
             k.SetPassedChapter(1);
             k.SetBalance(k.ItemId("Energy"), Cost(k));
         },
     .at = Step{"ComBat/ChapterSweep", Sweep(1)},
     .between = OnePointGrowsBack,
     .past = {"ComBat/ChapterSweep", Sweep(1)},
     .code = -1},
    {.name = "ASweepDoubledTwice",
     .setup =
         [](ForgedClient& k) {
             // The sweep has to come first, as its reward is what gets doubled. The first double
             // uses it up, and the second finds nothing left.
             k.SetPassedChapter(1);
             Send(k, "ComBat/ChapterSweep", Sweep(1));
         },
     .at = Step{"ComBat/DoubleSweepReward", DoubleSweep(1)},
     .past = {"ComBat/DoubleSweepReward", DoubleSweep(1)},
     .code = ::Oru::ErrorCode_TimesLimit},
    {.name = "ADoubleOfAChapterNotSwept",
     .setup =
         [](ForgedClient& k) {
             // Chapter 1 could have been swept, since the highest passed is 2, but it was not. The
             // double is refused for the chapter it names.
             k.SetPassedChapter(2);
             Send(k, "ComBat/ChapterSweep", Sweep(2));
         },
     .past = {"ComBat/DoubleSweepReward", DoubleSweep(1)},
     .code = ::Oru::ErrorCode_TimesLimit},
    {.name = "ABattleDoubleBeforeAnyResult",
     .past = {"ComBat/BattleDoubleReward", DoubleBattle()},
     .code = ::Oru::ErrorCode_TimesLimit},
    {.name = "ABattleDoubledTwice",
     .setup = [](ForgedClient& k) { ChallengeAndResult(k, 1); },
     .at = Step{"ComBat/BattleDoubleReward", DoubleBattle()},
     .past = {"ComBat/BattleDoubleReward", DoubleBattle()},
     .code = ::Oru::ErrorCode_TimesLimit},
    {.name = "ABattleDoubleOnceTheNextChallengeIsAdmitted",
     .setup = [](ForgedClient& k) { ChallengeAndResult(k, 1); },
     .at = Step{"ComBat/ChapterChallenge", Challenge(1)},
     .past = {"ComBat/BattleDoubleReward", DoubleBattle()},
     .code = ::Oru::ErrorCode_TimesLimit},

    {.name = "AnAdPaidWithAnItemWhenNoneIsLeft",
     .setup = [](ForgedClient& k) { k.SetBalance(k.ItemId("CharteredBook"), 1); },
     .at = Step{"player/WatchADCostItem", AdCostItem()},
     .past = {"player/WatchADCostItem", AdCostItem()},
     .code = -1},

    // The in-battle shops, double speed
    {.name = "AShopRefreshOutsideABattle",
     .setup = [](ForgedClient& k) { k.SetBalance(k.ItemId("CollegeBadge"), 100); },
     .past = {"ComBat/BattleShopRefresh", ShopRefresh(100003, 10)},
     .code = -1},
    {.name = "AShopRefreshAtAnotherPrice",
     .setup =
         [](ForgedClient& k) {
             // A hundred badges pay either price and the battle is open, so the refusal can only
             // be about the price that was named.
             k.SetBalance(k.ItemId("CollegeBadge"), 100);
             Send(k, "ComBat/ChapterChallenge", Challenge(1));
         },
     .at = Step{"ComBat/BattleShopRefresh", ShopRefresh(100003, 10)},
     .past = {"ComBat/BattleShopRefresh", ShopRefresh(100003, 9)},
     .code = -1},
    {.name = "AShopRefreshWithTheBadgesShort",
     .setup =
         [](ForgedClient& k) {
             // 19 badges pay for one refresh at 10 and leave 9. The battle has to be open in both
             // steps, since outside of one a refresh is refused with another code.
             k.SetBalance(k.ItemId("CollegeBadge"), 19);
             Send(k, "ComBat/ChapterChallenge", Challenge(1));
         },
     .at = Step{"ComBat/BattleShopRefresh", ShopRefresh(100003, 10)},
     .past = {"ComBat/BattleShopRefresh", ShopRefresh(100003, 10)},
     .code = ::Oru::ErrorCode_LackItems},
    {.name = "DoubleSpeedWithoutTheCard",
     .at = Step{"ComBat/SetDoubleSpeedBattle", DoubleSpeed(false)},
     .past = {"ComBat/SetDoubleSpeedBattle", DoubleSpeed(true)},
     .code = -1},

    // Elite auto-play, seen skills, the tutorial
    {.name = "AutoPlayWithAFifthFetterSlot",
     .at = Step{"EliteChapter/RecordEliteChapterAutoTouchData", AutoTouch(kFourFetters, kThreeSkills)},
     .past = {"EliteChapter/RecordEliteChapterAutoTouchData",
              AutoTouch({{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 0}}, kThreeSkills)},
     .code = -1},
    {.name = "AutoPlayWithAFourthSkillSlot",
     .at = Step{"EliteChapter/RecordEliteChapterAutoTouchData", AutoTouch({}, kThreeSkills)},
     .past = {"EliteChapter/RecordEliteChapterAutoTouchData", AutoTouch({}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}})},
     .code = -1},
    {.name = "AutoPlayWithANegativeBadgeCount",
     .at = Step{"EliteChapter/RecordEliteChapterAutoTouchData", AutoTouch(kFourFetters, {}, 0)},
     .past = {"EliteChapter/RecordEliteChapterAutoTouchData", AutoTouch(kFourFetters, {}, -1)},
     .code = -1},
    {.name = "AutoPlayWithASlotKeyPastTheLast",
     .at = Step{"EliteChapter/RecordEliteChapterAutoTouchData", AutoTouch({{3, 1}}, {{2, 1001}})},
     .past = {"EliteChapter/RecordEliteChapterAutoTouchData", AutoTouch({{4, 1}}, {{2, 1001}})},
     .code = -1},
    {.name = "AutoPlayWithASlotTwice",
     .at = Step{"EliteChapter/RecordEliteChapterAutoTouchData", AutoTouch({{0, 1}, {1, 2}}, {})},
     .past = {"EliteChapter/RecordEliteChapterAutoTouchData", AutoTouch({{0, 1}, {0, 2}}, {})},
     .code = -1},
    {.name = "AutoPlayWithAFetterTheDesignDataLacks",
     .at = Step{"EliteChapter/RecordEliteChapterAutoTouchData",
                [](ForgedClient& k) { return AutoTouch({{0, k.Tables().CheatsFetter()->DataList().back()->Id}}, {}); }},
     .past = {"EliteChapter/RecordEliteChapterAutoTouchData",
              [](ForgedClient& k) {
                  // One above the id of the last row, which takes the table's last row to hold its
                  // highest id. Looking it up keeps the row right when the design data grows.
                  return AutoTouch({{0, k.Tables().CheatsFetter()->DataList().back()->Id + 1}}, {});
              }},
     .code = -1},
    {.name = "AutoPlayWithASkillTheDesignDataLacks",
     .at = Step{"EliteChapter/RecordEliteChapterAutoTouchData",
                [](ForgedClient& k) { return AutoTouch({}, {{0, k.Tables().FFHeroSkills()->DataList().back()->ID}}); }},
     .past = {"EliteChapter/RecordEliteChapterAutoTouchData",
              [](ForgedClient& k) {
                  // The same step past the table for skills. The fetter list is empty, so the
                  // skill is the one thing to object to.
                  return AutoTouch({}, {{0, k.Tables().FFHeroSkills()->DataList().back()->ID + 1}});
              }},
     .code = -1},
    {.name = "ASeenSkillGroupTheDesignDataLacks",
     .at = Step{"player/SkillNewRecrd",
                [](ForgedClient& k) { return SkillsSeen(k.Tables().FFHeroSkills()->DataList().back()->GroupId); }},
     .past = {"player/SkillNewRecrd",
              [](ForgedClient& k) { return SkillsSeen(k.Tables().FFHeroSkills()->DataList().back()->GroupId + 1); }},
     .code = -1},
    {.name = "AGuideGroupTheDesignDataLacks",
     .at = Step{"Guide/UpdateGuideData",
                [](ForgedClient& k) {
                    // The last guide group on its own, written as JSON text. It exists in the
                    // table, so the list is accepted.
                    return Guide("[" + std::to_string(k.Tables().TbGuide()->DataList().back()->Id) + "]");
                }},
     .past = {"Guide/UpdateGuideData",
              [](ForgedClient& k) {
                  // The neighbouring id that the table lacks, in a list that is otherwise just as
                  // well formed.
                  return Guide("[" + std::to_string(k.Tables().TbGuide()->DataList().back()->Id + 1) + "]");
              }},
     .code = -1},
    {.name = "AGuideListThatIsNoList",
     .at = Step{"Guide/UpdateGuideData", Guide("[]")},
     .past = {"Guide/UpdateGuideData", Guide("{\"1\": 1}")},
     .code = -1},
    {.name = "AGuideListOfMoreThanAThousandIds",
     .at = Step{"Guide/UpdateGuideData", [](ForgedClient&) {
                    std::string list = "[1";
                    // The text begins with one id and the loop adds 999, which makes 1000 in all.
                    // Repeating a known group keeps the ids valid.
                    for (int i = 1; i < 1000; ++i) list += ",1";
                    return Guide(list + "]");
                }},
     .past = {"Guide/UpdateGuideData",
              [](ForgedClient&) {
                  std::string list = "[2";
                  // One turn more than above, so 1001 ids. Another group is used, so accepting the
                  // list would change the stored state and be noticed.
                  for (int i = 1; i < 1001; ++i) list += ",2";
                  return Guide(list + "]");
              }},
     .code = -1},
    // The tutorial's groups in the order their starts follow one another.
    {.name = "ATutorialPickBeforeThePickItFollows",
     .at = Step{"Guide/UpdateGuideData", Guide("[2]")},
     .past = {"Guide/UpdateGuideData", Guide("[2,3]")},
     .code = -1},
    {.name = "AnAfterTheFirstChapterGroupBeforeItIsPassed",
     .at = Step{"Guide/UpdateGuideData", Guide("[1]")},
     .past = {"Guide/UpdateGuideData", Guide("[1,7]")},
     .code = -1},

    // Tasks and invitations
    {.name = "ATaskTheDesignDataLacks",
     .at = Step{"task/ReceiveReward", TaskClaim(1001)},
     .past = {"task/ReceiveReward", TaskClaim(9999)},
     .code = -1},
    {.name = "ATaskWhoseStagesAreAllClaimed",
     .at = Step{"task/ReceiveReward", TaskClaim(1001)},
     .past = {"task/ReceiveReward", TaskClaim(1001)},
     .code = ::Oru::ErrorCode_TimesLimit},
    {.name = "ATaskOneShortOfItsTarget",
     .setup =
         [](ForgedClient& k) {
             // The first figure completes its task and the second stays one below its target, so a
             // claim for each shows both sides of the bound.
             k.SetTaskProgress(1002, 3);
             k.SetTaskProgress(1003, 1);
         },
     .at = Step{"task/ReceiveReward", TaskClaim(1002)},
     .past = {"task/ReceiveReward", TaskClaim(1003)},
     .code = -1},
    {.name = "AOneKeyClaimWithNothingLeft",
     .at = Step{"task/OneKeyReceiveReward", OneKeyClaim()},
     .past = {"task/OneKeyReceiveReward", OneKeyClaim()},
     .code = ::Oru::ErrorCode_TimesLimit},
    {.name = "ASecondTaskDayChangeOnTheSameDay",
     .setup = [](ForgedClient& k) { k.now = NextMidnight(k.now); },
     .at = Step{"task/TaskTimeChange", TaskDay()},
     .between = [](ForgedClient& k) { k.now += 86399; },
     .past = {"task/TaskTimeChange", TaskDay()},
     .code = 0},
    {.name = "AnInviteeRecordedTwiceForTheSameSharer",
     .setup =
         [](ForgedClient& k) {
             // Registering the sharer makes it the sender, so the forger is put back before the
             // invitation is sent in its name. The sharer's id is kept as text in the notes.
             const Account me = k.sender;
             k.notes["sharer"] = std::to_string(k.Register("sharer").userId);
             k.sender = me;
         },
     .at = Step{"task/RecordSharerTaskProgress",
                [](ForgedClient& k) { return Invited(std::stoll(k.notes.at("sharer"))); }},
     .past = {"task/RecordSharerTaskProgress",
              [](ForgedClient& k) { return Invited(std::stoll(k.notes.at("sharer"))); }},
     .code = ::Oru::ErrorCode_TimesLimit},
    {.name = "AnInviteeRecordingItself",
     .past = {"task/RecordSharerTaskProgress", [](ForgedClient& k) { return Invited(k.sender.userId); }},
     .code = ::Oru::ErrorCode_InvalidUser},
    {.name = "AnInviteeOfAnUnknownSharer",
     .past = {"task/RecordSharerTaskProgress", [](ForgedClient& k) { return Invited(k.sender.userId + 100); }},
     .code = ::Oru::ErrorCode_InvalidUser},

    // Heroes, talents and decorations
    {.name = "ALevelUpOneCostShort",
     .setup = Items({{kXuanYuan, 200}, {kBook, 2}}),
     .at = Step{"hero/UpHeroLevel", HeroLevel(1)},
     .between = Items({{kXuanYuan, 299}, {kBook, 3}}),
     .past = {"hero/UpHeroLevel", HeroLevel(1)},
     .code = ::Oru::ErrorCode_LackItems},
    {.name = "ALevelUpAtTheStarsLevelCap",
     .setup = Both(HeroAt(9, 0), Items({{kXuanYuan, 100000}, {kBook, 100}})),
     .at = Step{"hero/UpHeroLevel", HeroLevel(1)},
     .past = {"hero/UpHeroLevel", HeroLevel(1)},
     .code = ::Oru::ErrorCode_ReachedLimit},
    {.name = "ALevelUpOfAHeroNotInTheCatalogue",
     .setup = Items({{kXuanYuan, 100000}, {kBook, 100}}),
     .at = Step{"hero/UpHeroLevel", HeroLevel(1)},
     .past = {"hero/UpHeroLevel",
              [](ForgedClient& k) { return HeroLevel(k.Tables().HeroBase()->DataList().back()->ID + 1); }},
     .code = -1},
    {.name = "ALevelUpOfAHeroNotYetUnlocked",
     .setup = Both(HeroAt(1, 0, false), Items({{kXuanYuan, 100000}, {kBook, 100}})),
     .past = {"hero/UpHeroLevel", HeroLevel(1)},
     .code = -1},
    {.name = "AStarUpOneShardShort",
     .setup = Items({{kShard, 10}}),
     .at = Step{"hero/UpHeroStar", HeroStar(1)},
     .between = Items({{kShard, 19}}),
     .past = {"hero/UpHeroStar", HeroStar(1)},
     .code = ::Oru::ErrorCode_LackItems},
    {.name = "AStarUpPastTheTopStar",
     .setup = Both(HeroAt(1, 4), Items({{kShard, 1000}})),
     .at = Step{"hero/UpHeroStar", HeroStar(1)},
     .past = {"hero/UpHeroStar", HeroStar(1)},
     .code = ::Oru::ErrorCode_ReachedLimit},
    {.name = "AnUnlockOneShardShort",
     .setup = Both(HeroAt(1, 0, false), Items({{kShard, 9}})),
     .past = {"hero/UpHeroStar", HeroStar(1)},
     .code = ::Oru::ErrorCode_LackItems},
    {.name = "ABattleHeroNotHeld",
     .at = Step{"hero/ChangeGoIntoBattle", ToBattle(1)},
     .past = {"hero/ChangeGoIntoBattle", ToBattle(200001)},
     .code = -1},
    {.name = "ABattleHeroNotYetUnlocked",
     .setup = HeroAt(1, 0, false),
     .past = {"hero/ChangeGoIntoBattle", ToBattle(1)},
     .code = -1},
    {.name = "AConversionOneUniversalShardShort",
     .setup = Items({{kUniversal, 5}}),
     .at = Step{"hero/ConversionDebris", Convert(kShard, 5)},
     .between = Items({{kUniversal, 4}}),
     .past = {"hero/ConversionDebris", Convert(kShard, 5)},
     .code = ::Oru::ErrorCode_LackItems},
    {.name = "AConversionOfNoShards",
     .setup = Items({{kUniversal, 1}}),
     .at = Step{"hero/ConversionDebris", Convert(kShard, 1)},
     .past = {"hero/ConversionDebris", Convert(kShard, 0)},
     .code = -1},
    {.name = "AConversionIntoAnItemThatIsNoHerosShard",
     .setup = Items({{kUniversal, 2}}),
     .at = Step{"hero/ConversionDebris", Convert(kShard, 1)},
     .past = {"hero/ConversionDebris", Convert(kBook, 1)},
     .code = -1},
    {.name = "AWearOfADecorationNotUnlocked",
     .setup = [](ForgedClient& k) { SetSkin(k, true, 1, 0); },
     .at = Step{"Decoration/PutOnDecoration", Wear(HeroesData::kSkin, 1)},
     .between = [](ForgedClient& k) { SetSkin(k, false, 1, 0); },
     .past = {"Decoration/PutOnDecoration", Wear(HeroesData::kSkin, 1)},
     .code = -1,
     .designData = HeroesDesignData},
    {.name = "AWearOfAnotherHerosDecoration",
     .setup = [](ForgedClient& k) { SetSkin(k, true, 1, 0); },
     .at = Step{"Decoration/PutOnDecoration", Wear(HeroesData::kSkin, 1)},
     .past = {"Decoration/PutOnDecoration", Wear(HeroesData::kSkin, 1, 200001)},
     .code = -1,
     .designData = HeroesDesignData},
    {.name = "AWearOfAKindThatIsNeitherSkinNorWeapon",
     .at = Step{"Decoration/PutOnDecoration", Wear(1, 2)},
     .past = {"Decoration/PutOnDecoration", Wear(1, 3)},
     .code = -1},
    {.name = "ADecorationStarUpOneShardShort",
     .setup = [](ForgedClient& k) { SetSkin(k, true, 1, 5); },
     .at = Step{"Decoration/UpStarDecoration", RaiseDecoration(HeroesData::kSkin, 1)},
     .between =
         [](ForgedClient& k) {
             // The skin is put at star 2, whose star-up takes 8 shards and 10 diamonds. The
             // diamonds are there in full and the shards are one short.
             SetSkin(k, true, 2, 7);
             k.SetBalance(HeroesData::kDiamond, 10);
         },
     .past = {"Decoration/UpStarDecoration", RaiseDecoration(HeroesData::kSkin, 1)},
     .code = ::Oru::ErrorCode_LackItems,
     .designData = HeroesDesignData},
    {.name = "ADecorationStarUpOneBagItemShort",
     .setup =
         [](ForgedClient& k) {
             // The opposite shortage: all 8 shards are there and one diamond is missing. Both rows
             // expect the same code.
             SetSkin(k, true, 2, 8);
             k.SetBalance(HeroesData::kDiamond, 9);
         },
     .past = {"Decoration/UpStarDecoration", RaiseDecoration(HeroesData::kSkin, 1)},
     .code = ::Oru::ErrorCode_LackItems,
     .designData = HeroesDesignData},
    {.name = "ADecorationStarUpPastTheTopStar",
     .setup =
         [](ForgedClient& k) {
             // The step from star 2 reaches the top. Shards and diamonds are far more than enough,
             // so the second star-up is refused for the star and not for its price.
             SetSkin(k, true, 2, 100);
             k.SetBalance(HeroesData::kDiamond, 100);
         },
     .at = Step{"Decoration/UpStarDecoration", RaiseDecoration(HeroesData::kSkin, 1)},
     .past = {"Decoration/UpStarDecoration", RaiseDecoration(HeroesData::kSkin, 1)},
     .code = ::Oru::ErrorCode_ReachedLimit,
     .designData = HeroesDesignData},
    {.name = "ADecorationStarUpOfOneNotHeld",
     .setup = [](ForgedClient& k) { SetSkin(k, true, 1, 5); },
     .at = Step{"Decoration/UpStarDecoration", RaiseDecoration(HeroesData::kSkin, 1)},
     .past = {"Decoration/UpStarDecoration", RaiseDecoration(HeroesData::kWeapon, 2)},
     .code = -1,
     .designData = HeroesDesignData},
    // Equipment: uids name the stored pieces of EquipmentKit.h's loadouts.
    {.name = "AWearOfAPieceThePlayerDoesNotOwn",
     .setup = [](ForgedClient& k) { Equip::Give(k, {.pieces = {{1, 1001}}}); },
     .at = Step{"Equip/EquipWear", Equip::Wear(1, 0, 0)},
     .past = {"Equip/EquipWear", Equip::Wear(2, 0, 0)},
     .code = -1},
    {.name = "AWearOnAnotherPartThanThePieces",
     .setup = [](ForgedClient& k) { Equip::Give(k, {.pieces = {{1, 1001}, {2, 1002}}}); },
     .at = Step{"Equip/EquipWear", Equip::Wear(2, 1, 0)},
     .past = {"Equip/EquipWear", Equip::Wear(1, 1, 0)},
     .code = -1},
    {.name = "AWearInASuitPastTheThird",
     .setup = [](ForgedClient& k) { Equip::Give(k, {.pieces = {{1, 1001}}}); },
     .at = Step{"Equip/EquipWear", Equip::Wear(1, 0, 2)},
     .past = {"Equip/EquipWear", Equip::Wear(1, 0, 3)},
     .code = -1},
    {.name = "ASuitSelectionPastTheThird",
     .at = Step{"Equip/EquipSetSuitIndex", Equip::SetSuit(2)},
     .past = {"Equip/EquipSetSuitIndex", Equip::SetSuit(3)},
     .code = -1},
    {.name = "ATakeOffOfAPieceTheSuitDoesNotWear",
     .setup = [](ForgedClient& k) { Equip::Give(k, {.pieces = {{1, 1001}}, .worn = {{0, 1}}}); },
     .at = Step{"Equip/EquipUnload",
                [](ForgedClient&) {
                    // Names piece, part and suit together. The accepted request takes the piece
                    // off its part.
                    Msg m;
                    m.mutable_equipunloadrequest()->set_uid(1);
                    m.mutable_equipunloadrequest()->set_unloadpart(0);
                    m.mutable_equipunloadrequest()->set_suitindex(0);
                    return m;
                }},
     .past = {"Equip/EquipUnload",
              [](ForgedClient&) {
                  // Word for word the request from before. The piece is still owned but no longer
                  // worn in this suit, which is what the refusal is about.
                  Msg m;
                  m.mutable_equipunloadrequest()->set_uid(1);
                  m.mutable_equipunloadrequest()->set_unloadpart(0);
                  m.mutable_equipunloadrequest()->set_suitindex(0);
                  return m;
              }},
     .code = -1},
    {.name = "AStrengthenOfAPieceThePlayerDoesNotOwn",
     .setup =
         [](ForgedClient& k) {
             // Piece 1 is the sole piece, and the gold would pay for a strengthening of either
             // uid.
             Equip::Give(k, {.pieces = {{1, 1003}}});
             k.SetBalance(kGold, 1000);
         },
     .at = Step{"Equip/EquipLevelUp", Equip::LevelUp(1)},
     .past = {"Equip/EquipLevelUp", Equip::LevelUp(2)},
     .code = -1},
    {.name = "AStrengthenPastThePartsLimit",
     .setup =
         [](ForgedClient& k) {
             Equip::Give(k, {.pieces = {{1, 1003}}, .parts = {{2, 9}}});  // an N piece: limit 10
             // Ample gold, so the refusal at the limit cannot be taken for a shortage. The first
             // request brings the part from 9 to 10.
             k.SetBalance(kGold, 10000);
         },
     .at = Step{"Equip/EquipLevelUp", Equip::LevelUp(1)},
     .past = {"Equip/EquipLevelUp", Equip::LevelUp(1)},
     .code = ::Oru::ErrorCode_ReachedLimit},
    {.name = "AStrengthenOneGoldShortOfItsCost",
     .setup =
         [](ForgedClient& k) {
             // A new piece on a part that was never strengthened, so the costs begin with the
             // first level.
             Equip::Give(k, {.pieces = {{1, 1003}}});
             k.SetBalance(kGold, 50 + 99);  // level 1 costs 50 gold, level 2 100
         },
     .at = Step{"Equip/EquipLevelUp", Equip::LevelUp(1)},
     .past = {"Equip/EquipLevelUp", Equip::LevelUp(1)},
     .code = ::Oru::ErrorCode_LackItems},
    {.name = "AQuickStrengthenOneGoldShortOfALevel",
     .setup =
         [](ForgedClient& k) {
             // The quick request raises as many levels as the gold allows, so the first one takes
             // two and the second finds not one it can pay.
             Equip::Give(k, {.pieces = {{1, 1003}}});
             k.SetBalance(kGold, 50 + 100 + 149);  // levels 1 and 2, then 149 of level 3's 150
         },
     .at = Step{"Equip/EquipQuickLevelUp", Equip::LevelUp(1)},
     .past = {"Equip/EquipQuickLevelUp", Equip::LevelUp(1)},
     .code = ::Oru::ErrorCode_LackItems},
    {.name = "AStarUpBeforeItsFunctionOpens",
     .setup =
         [](ForgedClient& k) {
             // Chapter 3 opens the star-up. The later step lowers the chapter to 2 and names
             // another part, so that the part's own star rule does not come into it.
             k.SetPassedChapter(3);
             k.SetBalance(102, 5);
         },
     .at = Step{"Equip/EquipLevelStar", Equip::LevelStar(0, 102)},
     .between = [](ForgedClient& k) { k.SetPassedChapter(2); },
     .past = {"Equip/EquipLevelStar", Equip::LevelStar(1, 102)},
     .code = ::Oru::ErrorCode_LevelLow},
    {.name = "AStarUpPastOneAboveTheLowestPart",
     .setup =
         [](ForgedClient& k) {
             // The accepted step lifts part 0 to one star above the rest. A second one would put
             // it two above the lowest part, which is not allowed even with material to spare.
             k.SetPassedChapter(3);
             k.SetBalance(102, 5);
         },
     .at = Step{"Equip/EquipLevelStar", Equip::LevelStar(0, 102)},
     .past = {"Equip/EquipLevelStar", Equip::LevelStar(0, 102)},
     .code = ::Oru::ErrorCode_ReachedLimit},
    {.name = "AnEquipStarUpPastTheTopStar",
     .setup =
         [](ForgedClient& k) {
             k.SetPassedChapter(3);
             k.SetBalance(108, 1);
             // Five is the top star. Part 0 stands one below all others, so raising it keeps
             // within the rule on the lowest part.
             auto parts = Equip::AllParts(5);
             parts[0].star = 4;
             Equip::Give(k, {.parts = parts});
         },
     .at = Step{"Equip/EquipLevelStar", Equip::LevelStar(0, 108)},
     .between =
         [](ForgedClient& k) {
             // The first star-up spent the material, so one is given again. With each part at the
             // top, the star is the only obstacle.
             k.SetBalance(108, 1);
             Equip::Give(k, {.parts = Equip::AllParts(5)});
         },
     .past = {"Equip/EquipLevelStar", Equip::LevelStar(1, 108)},
     .code = ::Oru::ErrorCode_ReachedLimit},
    {.name = "AStarUpWithAnItemThatIsNoStarMaterial",
     .setup =
         [](ForgedClient& k) {
             k.SetPassedChapter(3);
             // Both items are in the bag, so the refusal concerns what kind of item 101 is and not
             // whether it is held.
             k.SetBalance(102, 5);
             k.SetBalance(101, 5);
         },
     .at = Step{"Equip/EquipLevelStar", Equip::LevelStar(0, 102)},
     .past = {"Equip/EquipLevelStar", Equip::LevelStar(1, 101)},
     .code = -1},
    {.name = "AStarUpWithoutItsMaterial",
     .setup =
         [](ForgedClient& k) {
             k.SetPassedChapter(3);
             // A single piece of material, which the accepted step spends. The second step names
             // the next part, since part 0 would already be stopped by the rule on the lowest
             // part.
             k.SetBalance(102, 1);
         },
     .at = Step{"Equip/EquipLevelStar", Equip::LevelStar(0, 102)},
     .past = {"Equip/EquipLevelStar", Equip::LevelStar(1, 102)},
     .code = ::Oru::ErrorCode_LackItems},
    {.name = "AWashWithEveryLineLocked",
     .setup =
         [](ForgedClient& k) {
             // With three of four lines locked there is still one to roll. Locking the fourth
             // leaves a wash with nothing to change, and that is refused.
             Equip::Give(k, {.pieces = {{.uid = 1, .cid = 1005, .lines = 4, .locked = 3}}});
             k.SetBalance(kGold, 100000);
         },
     .at = Step{"Equip/EquipWash", Equip::Wash(1)},
     .between = [](ForgedClient& k) { Equip::Give(k, {.pieces = {{.uid = 1, .cid = 1005, .lines = 4, .locked = 4}}}); },
     .past = {"Equip/EquipWash", Equip::Wash(1)},
     .code = -1},
    {.name = "AWashOneGoldShortOfItsLockedLines",
     .setup =
         [](ForgedClient& k) {
             // Three lines locked: four times the 500 gold of a wash.
             Equip::Give(k, {.pieces = {{.uid = 1, .cid = 1005, .lines = 4, .locked = 3}}});
             // The first wash costs 500 times 4, which is 2000, and leaves 1999, one gold short of
             // the second.
             k.SetBalance(kGold, 2000 + 1999);
         },
     .at = Step{"Equip/EquipWash", Equip::Wash(1)},
     .past = {"Equip/EquipWash", Equip::Wash(1)},
     .code = ::Oru::ErrorCode_LackItems},
    {.name = "AnEnhancePastTheTopLevel",
     .setup =
         [](ForgedClient& k) {
             // Level 11 is one below the top, since four qualities of three levels make 12. The
             // accepted enhance reaches 12.
             Equip::Give(k, {.pieces = {{.uid = 1, .cid = 1001, .level = 11}}});  // 4 qualities of 3 levels
             k.SetBalance(107, 1000);
         },
     .at = Step{"Equip/EquipEnhance", Equip::Enhance(1)},
     .past = {"Equip/EquipEnhance", Equip::Enhance(1)},
     .code = ::Oru::ErrorCode_ReachedLimit},
    {.name = "AnEnhanceOneStoneShortOfItsCost",
     .setup =
         [](ForgedClient& k) {
             Equip::Give(k, {.pieces = {{1, 1001}}});  // an SR piece costs 20 stones
             // The first enhance takes 20 stones and leaves 19, one short of the same price again.
             k.SetBalance(107, 20 + 19);
         },
     .at = Step{"Equip/EquipEnhance", Equip::Enhance(1)},
     .past = {"Equip/EquipEnhance", Equip::Enhance(1)},
     .code = ::Oru::ErrorCode_LackItems},
    {.name = "AnEnhanceOfAPieceThePlayerDoesNotOwn",
     .setup =
         [](ForgedClient& k) {
             // The stones would pay for many enhances, so the refusal has to come from the uid
             // that names no piece.
             Equip::Give(k, {.pieces = {{1, 1001}}});
             k.SetBalance(107, 1000);
         },
     .at = Step{"Equip/EquipEnhance", Equip::Enhance(1)},
     .past = {"Equip/EquipEnhance", Equip::Enhance(2)},
     .code = -1},
    {.name = "ADecompositionOfALockedPiece",
     .setup = [](ForgedClient& k) { Equip::Give(k, {.pieces = {{1, 1001}, {.uid = 2, .cid = 1002, .lock = true}}}); },
     .at = Step{"Equip/EquipDecompose", Equip::Decompose({1})},
     .past = {"Equip/EquipDecompose", Equip::Decompose({2})},
     .code = -1},
    {.name = "ADecompositionOfAPieceWornInAnotherSuit",
     .setup = [](ForgedClient& k) { Equip::Give(k, {.pieces = {{1, 1001}, {2, 1002}}, .worn = {{2, 2}}}); },
     .at = Step{"Equip/EquipDecompose", Equip::Decompose({1})},
     .past = {"Equip/EquipDecompose", Equip::Decompose({2})},
     .code = -1},
    {.name = "ADecompositionNamingAPieceTwice",
     .setup = [](ForgedClient& k) { Equip::Give(k, {.pieces = {{1, 1001}, {2, 1002}, {3, 1003}}}); },
     .at = Step{"Equip/EquipDecompose", Equip::Decompose({1, 2})},
     .past = {"Equip/EquipDecompose", Equip::Decompose({3, 3})},
     .code = -1},
    {.name = "ADecompositionOfNothing",
     .setup = [](ForgedClient& k) { Equip::Give(k, {.pieces = {{1, 1001}}}); },
     .at = Step{"Equip/EquipDecompose", Equip::Decompose({1})},
     .past = {"Equip/EquipDecompose", Equip::Decompose({})},
     .code = -1},
    {.name = "AResonanceLevelUpBeforeItsChapter",
     .setup =
         [](ForgedClient& k) {
             // Chapter 1 opens the resonance. The two worn pieces and one strength level on each
             // part are just what the first resonance level asks for.
             k.SetPassedChapter(1);
             Equip::Give(k, {.pieces = {{1, 1002}, {2, 1006}}, .worn = {{0, 1}, {0, 2}}, .parts = Equip::AllParts(0, 1)});
         },
     .at = Step{"Equip/EquipResonanceLevelUp", Equip::Resonance()},
     .between =
         [](ForgedClient& k) {
             // The loadout is given anew, because the accepted step has raised the resonance. That
             // way both requests ask for the same first level and differ in the chapter alone.
             k.SetPassedChapter(0);
             Equip::Give(k, {.pieces = {{1, 1002}, {2, 1006}}, .worn = {{0, 1}, {0, 2}}, .parts = Equip::AllParts(0, 1)});
         },
     .past = {"Equip/EquipResonanceLevelUp", Equip::Resonance()},
     .code = ::Oru::ErrorCode_LevelLow},
    {.name = "AResonanceLevelUpOneStrengthLevelShort",
     .setup =
         [](ForgedClient& k) {
             // The same complete loadout as in the row on the chapter. Only afterwards is one part
             // set back.
             k.SetPassedChapter(1);
             Equip::Give(k, {.pieces = {{1, 1002}, {2, 1006}}, .worn = {{0, 1}, {0, 2}}, .parts = Equip::AllParts(0, 1)});
         },
     .at = Step{"Equip/EquipResonanceLevelUp", Equip::Resonance()},
     .between =
         [](ForgedClient& k) {
             // Starts from the full set so that just one part has to be changed. Giving the
             // loadout again also takes back the resonance level gained by the accepted step.
             auto parts = Equip::AllParts(0, 1);
             parts[5].strength = 0;  // 5 of the 6 the first level asks
             Equip::Give(k, {.pieces = {{1, 1002}, {2, 1006}}, .worn = {{0, 1}, {0, 2}}, .parts = parts});
         },
     .past = {"Equip/EquipResonanceLevelUp", Equip::Resonance()},
     .code = -1},
    {.name = "AResonanceLevelUpOneWornPieceShort",
     .setup =
         [](ForgedClient& k) {
             // Both pieces are worn in the selected suit here, which is the number the first level
             // asks for.
             k.SetPassedChapter(1);
             Equip::Give(k, {.pieces = {{1, 1002}, {2, 1006}}, .worn = {{0, 1}, {0, 2}}, .parts = Equip::AllParts(0, 1)});
         },
     .at = Step{"Equip/EquipResonanceLevelUp", Equip::Resonance()},
     .between =
         [](ForgedClient& k) {
             // The second R piece is worn in another suit than the selected one.
             Equip::Give(k, {.pieces = {{1, 1002}, {2, 1006}}, .worn = {{0, 1}, {1, 2}}, .parts = Equip::AllParts(0, 1)});
         },
     .past = {"Equip/EquipResonanceLevelUp", Equip::Resonance()},
     .code = -1},
    {.name = "AResonanceLevelUpPastTheTopLevel",
     .setup =
         [](ForgedClient& k) {
             // The resonance is stored at 1, and the loadout meets the demands of one level more.
             // The accepted step reaches the top, so the next finds no level above it.
             k.SetPassedChapter(1);
             Equip::Give(k, {.pieces = {{1, 1001}, {2, 1004}, {3, 1005}},
                             .worn = {{0, 1}, {0, 2}, {0, 3}},
                             .parts = Equip::AllParts(0, 3),
                             .resonance = 1});
         },
     .at = Step{"Equip/EquipResonanceLevelUp", Equip::Resonance()},
     .past = {"Equip/EquipResonanceLevelUp", Equip::Resonance()},
     .code = ::Oru::ErrorCode_ReachedLimit},
    {.name = "AJewelInASlotThePieceDoesNotOpen",
     .setup = [](ForgedClient& k) { Equip::Give(k, {.pieces = {{1, 1001}}, .jewels = {{1, 1}, {2, 1}}}); },
     .at = Step{"Equip/WearEquipJewel", Equip::WearJewel(0, 1, 1)},
     .past = {"Equip/WearEquipJewel", Equip::WearJewel(1, 2, 1)},
     .code = ::Oru::ErrorCode_ReachedLimit},
    {.name = "AJewelOfAnotherAttributeThanThePieces",
     .setup = [](ForgedClient& k) { Equip::Give(k, {.pieces = {{1, 1001}}, .jewels = {{1, 1}, {2, 2}}}); },
     .at = Step{"Equip/WearEquipJewel", Equip::WearJewel(0, 1, 1)},
     .past = {"Equip/WearEquipJewel", Equip::WearJewel(0, 2, 1)},
     .code = -1},
    {.name = "AJewelWornTwice",
     .setup = [](ForgedClient& k) { Equip::Give(k, {.pieces = {{1, 1001}, {2, 1005}}, .jewels = {{1, 1}}}); },
     .at = Step{"Equip/WearEquipJewel", Equip::WearJewel(0, 1, 1)},
     .past = {"Equip/WearEquipJewel", Equip::WearJewel(0, 1, 2)},
     .code = -1},
    {.name = "AJewelThePlayerDoesNotOwn",
     .setup = [](ForgedClient& k) { Equip::Give(k, {.pieces = {{1, 1001}}, .jewels = {{1, 1}}}); },
     .at = Step{"Equip/WearEquipJewel", Equip::WearJewel(0, 1, 1)},
     .past = {"Equip/WearEquipJewel", Equip::WearJewel(0, 2, 1)},
     .code = -1},
    {.name = "ATakeOffOfAJewelNotWorn",
     .setup = [](ForgedClient& k) { Equip::Give(k, {.jewels = {{.uid = 1, .cid = 1, .worn = true}}}); },
     .at = Step{"Equip/UnWearEquipJewel", Equip::UnWearJewel(1)},
     .past = {"Equip/UnWearEquipJewel", Equip::UnWearJewel(1)},
     .code = -1},
    {.name = "ASynthesisOneFreeJewelShort",
     .setup =
         [](ForgedClient& k) {
             // Three are combined; two free ones are left, and a worn one does not count.
             Equip::Give(k, {.jewels = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {.uid = 6, .cid = 1, .worn = true}}});
         },
     .at = Step{"Equip/SynthesisJewel", Equip::Synthesis(0)},
     .past = {"Equip/SynthesisJewel", Equip::Synthesis(0)},
     .code = ::Oru::ErrorCode_LackItems},
    {.name = "ALineLockOfALineThePieceLacks",
     .setup = [](ForgedClient& k) { Equip::Give(k, {.pieces = {{.uid = 1, .cid = 1002, .lines = 1}}}); },
     .at = Step{"Equip/SetEquipSecondaryAttrLock", Equip::LineLock(1, 0)},
     .past = {"Equip/SetEquipSecondaryAttrLock", Equip::LineLock(1, 1)},
     .code = -1},
    {.name = "ALockOfAPieceThePlayerDoesNotOwn",
     .setup = [](ForgedClient& k) { Equip::Give(k, {.pieces = {{1, 1001}}}); },
     .at = Step{"Equip/EquipLock", Equip::Lock(1, true)},
     .past = {"Equip/EquipLock", Equip::Lock(2, true)},
     .code = -1},
    {.name = "AnEquipGenerateOnAServerForPlayers",
     .past = {"Equip/EquipGenerate", Equip::Generate(1001, 1)},
     .code = -1},
    {.name = "AnEquipGeneratePastAHundredPieces",
     .at = Step{"Equip/EquipGenerate", Equip::Generate(1001, 100)},
     .past = {"Equip/EquipGenerate", Equip::Generate(1001, 101)},
     .code = ::Oru::ErrorCode_ReachedLimit,
     .developer = true},
    {.name = "AnEquipGenerateOfARowTheDesignDataLacks",
     .at = Step{"Equip/EquipGenerate",
                [](ForgedClient& k) { return Equip::Generate(k.Tables().Equips()->DataList().back()->ID, 1); }},
     .past = {"Equip/EquipGenerate",
              [](ForgedClient& k) { return Equip::Generate(k.Tables().Equips()->DataList().back()->ID + 1, 1); }},
     .code = -1,
     .developer = true},
    // Artifacts: owned, paid for, within the star's level cap and the highest star
    {.name = "AnArtifactLevelUpPastItsStarsLevelCap",
     .setup =
         [](ForgedClient& k) {
             // Star 1 caps the level at 10, and the artifact stands at 9. The gold would pay for
             // more levels, so the cap is what stops the second request.
             OwnArtifact(k, 1, 9, 1, 0);
             k.SetBalance(k.ItemId("Gold"), 100'000);
         },
     .at = Step{"Artifact/ArtifactUpLevel", ArtifactLevel(1)},
     .past = {"Artifact/ArtifactUpLevel", ArtifactLevel(1)},
     .code = -1},
    {.name = "AnArtifactLevelUpOneGoldShort",
     .setup =
         [](ForgedClient& k) {
             OwnArtifact(k, 1, 0, 1, 0);
             // The first level costs 100 gold and the second 200, so 199 are left where 200 are
             // asked.
             k.SetBalance(k.ItemId("Gold"), 100 + 199);
         },
     .at = Step{"Artifact/ArtifactUpLevel", ArtifactLevel(1)},
     .past = {"Artifact/ArtifactUpLevel", ArtifactLevel(1)},
     .code = ::Oru::ErrorCode_LackItems},
    {.name = "AnArtifactLevelUpOfOneNotOwned",
     .setup =
         [](ForgedClient& k) {
             // Only artifact 1 is in the record. The request for artifact 2 names one that exists
             // in the design data but does not belong to the player.
             OwnArtifact(k, 1, 0, 1, 0);
             k.SetBalance(k.ItemId("Gold"), 100'000);
         },
     .at = Step{"Artifact/ArtifactUpLevel", ArtifactLevel(1)},
     .past = {"Artifact/ArtifactUpLevel", ArtifactLevel(2)},
     .code = -1},
    {.name = "AnArtifactStarUpOneCopyShort",
     .setup =
         [](ForgedClient& k) {
             // Three copies cover the first star-up and fall one short for the second, while the
             // debris would cover both.
             OwnArtifact(k, 2, 0, 1, 3);
             k.SetBalance(k.ItemId("ArtifactDebris"), 100);
         },
     .at = Step{"Artifact/ArtifactUpStar", ArtifactStar(2)},
     .past = {"Artifact/ArtifactUpStar", ArtifactStar(2)},
     .code = ::Oru::ErrorCode_LackItems},
    {.name = "AnArtifactStarUpOneDebrisShort",
     .setup =
         [](ForgedClient& k) {
             OwnArtifact(k, 1, 0, 1, 5);
             // The debris covers the first star-up at 5 and leaves 9 of the 10 that the next asks
             // for. The copies are not what runs out.
             k.SetBalance(k.ItemId("ArtifactDebris"), 5 + 9);
         },
     .at = Step{"Artifact/ArtifactUpStar", ArtifactStar(1)},
     .past = {"Artifact/ArtifactUpStar", ArtifactStar(1)},
     .code = ::Oru::ErrorCode_LackItems},
    {.name = "AnArtifactStarUpPastTheHighestStar",
     .setup =
         [](ForgedClient& k) {
             // Star 4 is one below the highest, so the accepted step ends at the top with debris
             // to spare.
             OwnArtifact(k, 1, 0, 4, 5);
             k.SetBalance(k.ItemId("ArtifactDebris"), 1'000);
         },
     .at = Step{"Artifact/ArtifactUpStar", ArtifactStar(1)},
     .past = {"Artifact/ArtifactUpStar", ArtifactStar(1)},
     .code = -1},
    {.name = "AnArtifactTakenIntoBattleNotOwned",
     .setup = [](ForgedClient& k) { OwnArtifact(k, 1, 0, 1, 0); },
     .at = Step{"Artifact/ArtifactToBattle", ArtifactBattle(1)},
     .past = {"Artifact/ArtifactToBattle", ArtifactBattle(2)},
     .code = -1},

    // Pets
    {.name = "APetLevelUpOneCopyShort",
     .setup = Items({{kGold, 200}, {kFox, 2}}),
     .at = Step{"Pet/PetLevelUp", PetLevel(kFox)},
     // Level 2 asks 2 copies beyond the pet.
     .between = Items({{kGold, 400}, {kFox, 2}}),
     .past = {"Pet/PetLevelUp", PetLevel(kFox)},
     .code = ::Oru::ErrorCode_LackItems},
    {.name = "APetLevelUpOneGoldShort",
     .setup = Items({{kGold, 200}, {kFox, 2}}),
     .at = Step{"Pet/PetLevelUp", PetLevel(kFox)},
     .between = Items({{kGold, 399}, {kFox, 3}}),
     .past = {"Pet/PetLevelUp", PetLevel(kFox)},
     .code = ::Oru::ErrorCode_LackItems},
    {.name = "APetLevelUpPastTheTopLevel",
     .setup = Both(FoxAt(9), Items({{kGold, 100000}, {kFox, 100}})),
     .at = Step{"Pet/PetLevelUp", PetLevel(kFox)},
     .past = {"Pet/PetLevelUp", PetLevel(kFox)},
     .code = ::Oru::ErrorCode_ReachedLimit},
    {.name = "APetLevelUpOfAPetNotOwned",
     .setup = Items({{kGold, 100000}, {kFox, 2}}),
     .at = Step{"Pet/PetLevelUp", PetLevel(kFox)},
     .between = Items({{kFox, 0}}),
     .past = {"Pet/PetLevelUp", PetLevel(kFox)},
     .code = ::Oru::ErrorCode_LevelLow},
    {.name = "APetLevelUpOfAnIdThatIsNoPet",
     .setup = Items({{kGold, 100000}, {kFox, 10}}),
     .at = Step{"Pet/PetLevelUp", PetLevel(kFox)},
     .past = {"Pet/PetLevelUp", PetLevel(kFox + 1)},
     .code = -1},
    {.name = "AQuickPetLevelUpWithNoLevelPaid",
     .setup = Items({{kGold, 200}, {kFox, 2}}),
     .at = Step{"Pet/PetQuickLevelUp", PetsQuick()},
     .past = {"Pet/PetQuickLevelUp", PetsQuick()},
     .code = ::Oru::ErrorCode_LackItems},
    {.name = "AQuickPetLevelUpWithNoPetOwned",
     .setup = Items({{kGold, 200}, {kFox, 2}}),
     .at = Step{"Pet/PetQuickLevelUp", PetsQuick()},
     .between = Items({{kFox, 0}}),
     .past = {"Pet/PetQuickLevelUp", PetsQuick()},
     .code = ::Oru::ErrorCode_LevelLow},
    // Two pets naming one item hold a copy each: three copies leave one to
    // spend, two leave none.
    {.name = "APetLevelUpSpendingTheCopyOfAPetSharingItsItem",
     .setup = Items({{kGold, 100000}, {kFox, 3}}),
     .at = Step{"Pet/PetLevelUp", PetLevel(kFox)},
     .between = FoxAt(1),
     .past = {"Pet/PetLevelUp", PetLevel(kFox)},
     .code = ::Oru::ErrorCode_LackItems,
     .designData = SharedCopiesDesignData},
    {.name = "AQuickPetLevelUpSpendingTheCopyOfAPetSharingItsItem",
     .setup = Items({{kGold, 100000}, {kFox, 3}}),
     .at = Step{"Pet/PetQuickLevelUp", PetsQuick()},
     .between = FoxAt(1),
     .past = {"Pet/PetQuickLevelUp", PetsQuick()},
     .code = ::Oru::ErrorCode_LackItems,
     .designData = SharedCopiesDesignData},
    {.name = "AQuickPetLevelUpWithEveryOwnedPetAtTheTop",
     .setup = Both(FoxAt(9), Items({{kGold, 100000}, {kFox, 100}})),
     .at = Step{"Pet/PetQuickLevelUp", PetsQuick()},
     .past = {"Pet/PetQuickLevelUp", PetsQuick()},
     .code = ::Oru::ErrorCode_ReachedLimit},
    {.name = "ABattlePetNotOwned",
     .setup = Items({{kFox, 1}}),
     .at = Step{"Pet/SetBattlePet", BattlePet(kFox)},
     .between = Items({{kFox, 0}}),
     .past = {"Pet/SetBattlePet", BattlePet(kFox)},
     .code = ::Oru::ErrorCode_LevelLow},
    {.name = "ABattlePetThatIsNoPet",
     .setup = Items({{kFox, 1}}),
     .at = Step{"Pet/SetBattlePet", BattlePet(kFox)},
     .past = {"Pet/SetBattlePet", BattlePet(kFox + 1)},
     .code = -1},

    // Wings and wing spirits
    {.name = "AWingUnlockOneChapterShort",
     .setup = [](ForgedClient& k) { k.SetPassedChapter(1); },
     .at = Step{"Wing/UnlockWing", WingUnlock(1)},
     .between = Both(WingsAt(0, 0), [](ForgedClient& k) { k.SetPassedChapter(0); }),
     .past = {"Wing/UnlockWing", WingUnlock(1)},
     .code = ::Oru::ErrorCode_LevelLow},
    {.name = "AWingUnlockWithThePetOneLevelShort",
     .setup = Both(WingsAt(1, 0), Both(FoxAt(2), Items({{kFox, 1}}))),
     .at = Step{"Wing/UnlockWing", WingUnlock(2)},
     .between = Both(WingsAt(1, 0), FoxAt(1)),
     .past = {"Wing/UnlockWing", WingUnlock(2)},
     .code = ::Oru::ErrorCode_LevelLow},
    {.name = "AWingUnlockPastTheLastWing",
     .setup = Both(WingsAt(1, 0), Both(FoxAt(2), Items({{kFox, 1}}))),
     .at = Step{"Wing/UnlockWing", WingUnlock(2)},
     .past = {"Wing/UnlockWing", WingUnlock(3)},
     .code = ::Oru::ErrorCode_ReachedLimit},
    {.name = "AWingUnlockSkippingAWing",
     .setup = [](ForgedClient& k) { k.SetPassedChapter(1); },
     .at = Step{"Wing/UnlockWing", WingUnlock(1)},
     .between = WingsAt(0, 0),
     .past = {"Wing/UnlockWing", WingUnlock(2)},
     .code = -1},
    {.name = "AWingWornAboveTheHighestUnlocked",
     .setup = WingsAt(1, 0),
     .at = Step{"Wing/WearWing", WingWear(1)},
     .past = {"Wing/WearWing", WingWear(2)},
     .code = ::Oru::ErrorCode_LevelLow},
    {.name = "AWingWornThatTheLadderLacks",
     .setup = WingsAt(1, 0),
     .at = Step{"Wing/WearWing", WingWear(1)},
     .past = {"Wing/WearWing", WingWear(3)},
     .code = -1},
    {.name = "ASpiritUsedPastTheWornWingsLimit",
     // 1.5 times 10 uses.
     .setup = Both(WingsAt(2, 2, 14), Items({{kSpirit, 5}})),
     .at = Step{"Wing/UseWingSpiritItem", SpiritUse(kSpirit)},
     .past = {"Wing/UseWingSpiritItem", SpiritUse(kSpirit)},
     .code = ::Oru::ErrorCode_ReachedLimit},
    {.name = "ASpiritUsedWithoutAWornWing",
     .setup = Both(WingsAt(1, 1), Items({{kSpirit, 5}})),
     .at = Step{"Wing/UseWingSpiritItem", SpiritUse(kSpirit)},
     .between = WingsAt(1, 0),
     .past = {"Wing/UseWingSpiritItem", SpiritUse(kSpirit)},
     .code = ::Oru::ErrorCode_ReachedLimit},
    {.name = "ASpiritUsedWithNoneHeld",
     .setup = Both(WingsAt(1, 1), Items({{kSpirit, 1}})),
     .at = Step{"Wing/UseWingSpiritItem", SpiritUse(kSpirit)},
     .past = {"Wing/UseWingSpiritItem", SpiritUse(kSpirit)},
     .code = ::Oru::ErrorCode_LackItems},
    {.name = "ASpiritUseOfAnIdThatIsNoSpirit",
     .setup = Both(WingsAt(1, 1), Items({{kSpirit, 5}, {kSpirit + 1, 5}})),
     .at = Step{"Wing/UseWingSpiritItem", SpiritUse(kSpirit)},
     .past = {"Wing/UseWingSpiritItem", SpiritUse(kSpirit + 1)},
     .code = -1},
    {.name = "AQuickSpiritUseWithEverySpiritAtItsLimit",
     .setup = Both(WingsAt(1, 1, 8), Items({{kSpirit, 5}})),
     .at = Step{"Wing/QuickUseWingSpiritItem", SpiritsQuick()},
     .past = {"Wing/QuickUseWingSpiritItem", SpiritsQuick()},
     .code = ::Oru::ErrorCode_ReachedLimit},
    {.name = "AQuickSpiritUseWithNoneHeld",
     .setup = Both(WingsAt(1, 1), Items({{kSpirit, 2}})),
     .at = Step{"Wing/QuickUseWingSpiritItem", SpiritsQuick()},
     .past = {"Wing/QuickUseWingSpiritItem", SpiritsQuick()},
     .code = ::Oru::ErrorCode_LackItems},
    // Cheat books: level L costs 100 L gold for quality N and one copy beyond the book (two from level 5).
    {.name = "CheatsIntensifyOneGoldShort",
     .setup = Items({{kGold, 100}, {kCheatBookItem, 3}}),
     .at = Step{"Cheats/IntensifyCheats", CheatsIntensify(kCheatBook)},
     .between = Items({{kGold, 199}}),
     .past = {"Cheats/IntensifyCheats", CheatsIntensify(kCheatBook)},
     .code = ::Oru::ErrorCode_LackItems},
    {.name = "CheatsIntensifyOneCopyShort",
     .setup = Items({{kGold, 1000}, {kCheatBookItem, 2}}),
     .at = Step{"Cheats/IntensifyCheats", CheatsIntensify(kCheatBook)},
     .past = {"Cheats/IntensifyCheats", CheatsIntensify(kCheatBook)},
     .code = ::Oru::ErrorCode_LackItems},
    // Two books naming one item hold a copy each.
    {.name = "CheatsIntensifySpendingTheCopyOfABookSharingItsItem",
     .setup = Items({{kGold, 1000}, {kCheatBookItem, 3}}),
     .at = Step{"Cheats/IntensifyCheats", CheatsIntensify(kCheatBook)},
     .past = {"Cheats/IntensifyCheats", CheatsIntensify(kCheatBook)},
     .code = ::Oru::ErrorCode_LackItems,
     .designData = SharedCopiesDesignData},
    {.name = "CheatsIntensifyPastTheTopLevel",
     .setup = Both(CheatBookAt(9), Items({{kGold, 100000}, {kCheatBookItem, 10}})),
     .at = Step{"Cheats/IntensifyCheats", CheatsIntensify(kCheatBook)},
     .past = {"Cheats/IntensifyCheats", CheatsIntensify(kCheatBook)},
     .code = ::Oru::ErrorCode_ReachedLimit},
    {.name = "CheatsIntensifyOfABookNotOwned",
     .setup = Items({{kGold, 1000}, {kCheatBookItem, 3}}),
     .at = Step{"Cheats/IntensifyCheats", CheatsIntensify(kCheatBook)},
     .between = Items({{kCheatBookItem, 0}}),
     .past = {"Cheats/IntensifyCheats", CheatsIntensify(kCheatBook)},
     .code = ::Oru::ErrorCode_LevelLow},
    {.name = "CheatsIntensifyOfAnIdThatIsNoBook",
     .setup = Items({{kGold, 1000}, {kCheatBookItem, 3}}),
     .at = Step{"Cheats/IntensifyCheats", CheatsIntensify(kCheatBook)},
     .past = {"Cheats/IntensifyCheats", CheatsIntensify(7)},
     .code = -1},
    {.name = "CheatsOneKeyOneGoldShort",
     .setup = Items({{kGold, 300}, {kCheatBookItem, 9}}),
     .at = Step{"Cheats/OneKeyIntensifyCheats", CheatsOneKey({{kCheatBook, 3}})},
     .between = Items({{kGold, 699}}),
     .past = {"Cheats/OneKeyIntensifyCheats", CheatsOneKey({{kCheatBook, 5}})},
     .code = ::Oru::ErrorCode_LackItems},
    {.name = "CheatsOneKeyOneCopyShort",
     .setup = Items({{kGold, 1000}, {kCheatBookItem, 3}}),
     .at = Step{"Cheats/OneKeyIntensifyCheats", CheatsOneKey({{kCheatBook, 3}})},
     .between = Both(CheatBookAt(1), Items({{kCheatBookItem, 3}})),
     .past = {"Cheats/OneKeyIntensifyCheats", CheatsOneKey({{kCheatBook, 4}})},
     .code = ::Oru::ErrorCode_LackItems},
    {.name = "CheatsOneKeyRaisingTwoBooksSharingTheirItem",
     .setup = Items({{kGold, 1000}, {kCheatBookItem, 4}}),
     .at = Step{"Cheats/OneKeyIntensifyCheats", CheatsOneKey({{kCheatBook, 2}, {SharedCopies::kTwinBook, 2}})},
     .between = Both(CheatBookAt(1), Items({{kCheatBookItem, 3}})),
     .past = {"Cheats/OneKeyIntensifyCheats", CheatsOneKey({{kCheatBook, 2}, {SharedCopies::kTwinBook, 2}})},
     .code = ::Oru::ErrorCode_LackItems,
     .designData = SharedCopiesDesignData},
    {.name = "CheatsOneKeyPastTheTopLevel",
     .setup = Both(CheatBookAt(8), Items({{kGold, 100000}, {kCheatBookItem, 10}})),
     .at = Step{"Cheats/OneKeyIntensifyCheats", CheatsOneKey({{kCheatBook, 10}})},
     .between = CheatBookAt(8),
     .past = {"Cheats/OneKeyIntensifyCheats", CheatsOneKey({{kCheatBook, 11}})},
     .code = ::Oru::ErrorCode_ReachedLimit},
    {.name = "CheatsOneKeyNotAboveTheBooksLevel",
     .setup = Items({{kGold, 1000}, {kCheatBookItem, 9}}),
     .at = Step{"Cheats/OneKeyIntensifyCheats", CheatsOneKey({{kCheatBook, 2}})},
     .past = {"Cheats/OneKeyIntensifyCheats", CheatsOneKey({{kCheatBook, 2}})},
     .code = -1},
    {.name = "CheatsOneKeyListingABookTwice",
     .setup = Items({{kGold, 10000}, {kCheatBookItem, 9}}),
     .at = Step{"Cheats/OneKeyIntensifyCheats", CheatsOneKey({{kCheatBook, 2}})},
     .past = {"Cheats/OneKeyIntensifyCheats", CheatsOneKey({{kCheatBook, 3}, {kCheatBook, 4}})},
     .code = -1},
    {.name = "CheatsOneKeyWithMoreEntriesThanBooks",
     .setup = EverySpareCheatBook(10000),
     .at = Step{"Cheats/OneKeyIntensifyCheats",
                CheatsOneKey({{30001, 2}, {30002, 2}, {30003, 2}, {30004, 2}, {30005, 2}, {30006, 2}})},
     .between = EverySpareCheatBook(10000),
     .past = {"Cheats/OneKeyIntensifyCheats",
              CheatsOneKey({{30001, 3}, {30002, 3}, {30003, 3}, {30004, 3}, {30005, 3}, {30006, 3}, {7, 2}})},
     .code = -1},
    {.name = "CheatsOneKeyOfABookNotOwned",
     .setup = Items({{kGold, 1000}, {kCheatBookItem, 3}}),
     .at = Step{"Cheats/OneKeyIntensifyCheats", CheatsOneKey({{kCheatBook, 2}})},
     .between = Items({{kCheatBookItem, 0}}),
     .past = {"Cheats/OneKeyIntensifyCheats", CheatsOneKey({{kCheatBook, 3}})},
     .code = ::Oru::ErrorCode_LevelLow},
    // Veins
    {.name = "VeinPunchOneMedicineShort",
     .setup = Items({{kVeinMedicine, 1}}),
     .at = Step{"Vein/PunchHole", VeinPunch(false)},
     // The kept vein out of the way, the bag empty.
     .between = [](ForgedClient& k) { ASSERT_EQ(k.Send("Vein/DecomposeAdditionalVein", VeinDecompose()).result().errcode(), 0); },
     .past = {"Vein/PunchHole", VeinPunch(false)},
     .code = ::Oru::ErrorCode_LackItems},
    {.name = "VeinPunchWhileAVeinIsPending",
     .setup = Items({{kVeinMedicine, 5}}),
     .at = Step{"Vein/PunchHole", VeinPunch(false)},
     .past = {"Vein/PunchHole", VeinPunch(false)},
     .code = -1},
    {.name = "VeinAutomaticPunchBelowItsVeinLevel",
     .setup = Both(Items({{kVeinMedicine, 5}}), VeinState([](auto& s, auto&) { s.mutable_playerveindata()->set_veinlevel(5); })),
     .at = Step{"Vein/PunchHole", VeinPunch(true)},
     .between = VeinState([](auto& s, auto&) { s.mutable_playerveindata()->set_veinlevel(4); }),
     .past = {"Vein/PunchHole", VeinPunch(true)},
     .code = ::Oru::ErrorCode_LevelLow},
    {.name = "VeinPunchRateAboveTheVeinLevel",
     .setup = VeinState([](auto& s, auto&) { s.mutable_playerveindata()->set_veinlevel(5); }),
     .at = Step{"Vein/SetAutoPunchHoleOption", VeinOption(3, 2)},
     .past = {"Vein/SetAutoPunchHoleOption", VeinOption(3, 5)},
     .code = ::Oru::ErrorCode_LevelLow},
    {.name = "VeinDantianStartOnePunchShort",
     .setup = Both(Items({{kGold, 2000}}), VeinState([](auto& s, auto&) { s.mutable_playerveindata()->set_curpunchholecount(10); })),
     .at = Step{"Vein/PubicRegionStartUpLevel", WithField("PubicRegionStartUpLevelRequest")},
     .between = VeinState([](auto& s, auto&) { s.mutable_playerveindata()->set_curpunchholecount(9); }),
     .past = {"Vein/PubicRegionStartUpLevel", WithField("PubicRegionStartUpLevelRequest")},
     .code = ::Oru::ErrorCode_TimesLimit},
    {.name = "VeinDantianCompletedBeforeItsEnd",
     .setup = VeinState([](auto& s, ForgedClient& k) {
         // The upgrade ends at the present second, and that already counts as finished.
         s.mutable_playerveindata()->set_isupdatingpubicregionlevel(true);
         s.mutable_playerveindata()->set_pubicregionuplevelendtime(k.now.load());
     }),
     .at = Step{"Vein/PubicRegionUpLevel", WithField("PubicRegionUpLevelRequest")},
     .between = VeinState([](auto& s, ForgedClient& k) {
         s.mutable_playerveindata()->set_isupdatingpubicregionlevel(true);
         // The upgrade is stored afresh with one second still to wait. It has to be set up again,
         // because completing the first one ended it.
         s.mutable_playerveindata()->set_pubicregionuplevelendtime(k.now.load() + 1);
     }),
     .past = {"Vein/PubicRegionUpLevel", WithField("PubicRegionUpLevelRequest")},
     .code = -1},
    // 120 s left at 60 s an item: three items at most.
    {.name = "VeinDantianSpeedUpPastTheWait",
     .setup = Both(Items({{kVeinFire, 10}}), VeinState([](auto& s, ForgedClient& k) {
                       // An upgrade must be running for an item to shorten it. With ten items in
                       // the bag, the limit comes from the waiting time.
                       s.mutable_playerveindata()->set_isupdatingpubicregionlevel(true);
                       s.mutable_playerveindata()->set_pubicregionuplevelendtime(k.now.load() + 120);
                   })),
     .at = Step{"Vein/ReducePubicRegionUpLevelTime", VeinSpeedUp(3)},
     .between = VeinState([](auto& s, ForgedClient& k) {
         // The accepted items have used up the wait, so the full 120 seconds are put back. Without
         // this the second request would find nothing left to shorten.
         s.mutable_playerveindata()->set_isupdatingpubicregionlevel(true);
         s.mutable_playerveindata()->set_pubicregionuplevelendtime(k.now.load() + 120);
     }),
     .past = {"Vein/ReducePubicRegionUpLevelTime", VeinSpeedUp(4)},
     .code = ::Oru::ErrorCode_ReachedLimit},
    // The realm's elite chapter passed, so only the vein level stands between.
    {.name = "VeinRealmOneVeinLevelShort",
     .setup = Both(VeinState([](auto& s, auto&) { s.mutable_playerveindata()->set_veinlevel(10); }),
                   [](ForgedClient& k) {
                       ::Server::EliteChapterDataResponse elite;
                       // The chapter is read from the realm's own row, so it is exactly what that
                       // row demands.
                       elite.set_passhighestchapter(k.Tables().VeinRealm()->Get(1).Condition3);
                       k.SetRecord(Records::kEliteChapters.key, elite);
                   }),
     .at = Step{"Vein/PromoteRealm", WithField("VeinRealmPromoteRequest")},
     .between = VeinState([](auto& s, auto&) { s.mutable_playerveindata()->set_veinlevel(9); }),
     .past = {"Vein/PromoteRealm", WithField("VeinRealmPromoteRequest")},
     .code = ::Oru::ErrorCode_LevelLow},
    {.name = "VeinFreeGiftTwiceADay",
     .at = Step{"Vein/ReceiveFreeGift", VeinGift(kVeinGift)},
     .past = {"Vein/ReceiveFreeGift", VeinGift(kVeinGift)},
     .code = ::Oru::ErrorCode_TimesLimit},
    // A count below zero reads as none taken, as the client's model reads it.
    {.name = "VeinFreeGiftOnceAfterAStoredCountBelowZero",
     .setup = VeinState([](auto& s, ForgedClient& k) {
         // The record is stamped with today's login, so that the count set below is read as
         // today's.
         s.mutable_playerveindata()->set_lastlogintime(k.now.load());
         auto* r = s.mutable_playerveindata()->add_buygiftrecords();
         r->set_id(kVeinGift);
         // Taken as a plain number, -3 would leave room for several free gifts. The row expects
         // the gift once and then the limit, as if the count had been zero.
         r->set_boughtnum(-3);
     }),
     .at = Step{"Vein/ReceiveFreeGift", VeinGift(kVeinGift)},
     .past = {"Vein/ReceiveFreeGift", VeinGift(kVeinGift)},
     .code = ::Oru::ErrorCode_TimesLimit},
    {.name = "VeinFundRewardClaimedTwice",
     .at = Step{"Vein/ReceiveVeinGrowthFundReward", VeinFundClaim(kVeinFund, 0)},
     .past = {"Vein/ReceiveVeinGrowthFundReward", VeinFundClaim(kVeinFund, 0)},
     .code = ::Oru::ErrorCode_ReachedLimit},
    {.name = "VeinFundRewardOneDantianLevelAbove",
     .setup = VeinState([](auto& s, auto&) { s.mutable_playerveindata()->set_pubicregionlevel(2); }),
     .at = Step{"Vein/ReceiveVeinGrowthFundReward", VeinFundClaim(kVeinFund + 1, 0)},
     .past = {"Vein/ReceiveVeinGrowthFundReward", VeinFundClaim(kVeinFund + 2, 0)},
     .code = ::Oru::ErrorCode_ReachedLimit},
    {.name = "VeinPaidFundRewardNotBought",
     .setup = VeinState([](auto& s, auto&) { s.set_growthfundisunlock(true); }),
     .at = Step{"Vein/ReceiveVeinGrowthFundReward", VeinFundClaim(kVeinFund, 1)},
     .between = VeinState([](auto&, auto&) {}),
     .past = {"Vein/ReceiveVeinGrowthFundReward", VeinFundClaim(kVeinFund, 1)},
     .code = ::Oru::ErrorCode_ReachedLimit},
    // Dungeons
    {.name = "ArtifactLevelPastTheNextOne",
     .setup = ArtifactOpen(),
     .at = Step{"ComBat/ArtifactDungeonChallenge", ArtifactChallenge(1)},
     .past = {"ComBat/ArtifactDungeonChallenge", ArtifactChallenge(2)},
     .code = ::Oru::ErrorCode_LevelLow,
     .designData = kDungeons},
    {.name = "ArtifactDungeonOneChapterShort",
     .setup = ArtifactOpen(),
     .at = Step{"ComBat/ArtifactDungeonChallenge", ArtifactChallenge(1)},
     .between = [](ForgedClient& k) { k.SetPassedChapter(2); },
     .past = {"ComBat/ArtifactDungeonChallenge", ArtifactChallenge(1)},
     .code = ::Oru::ErrorCode_LevelLow,
     .designData = kDungeons},
    {.name = "ArtifactChallengeOneKeyShort",
     .setup = ArtifactOpen(1),
     .at = Step{"ComBat/ArtifactDungeonChallenge", ArtifactChallenge(1)},
     .between = Items({{D::kKey, 0}}),
     .past = {"ComBat/ArtifactDungeonChallenge", ArtifactChallenge(1)},
     .code = ::Oru::ErrorCode_LackItems,
     .designData = kDungeons},
    {.name = "ArtifactResultOfALevelNotChallenged",
     .setup = Both(ArtifactOpen(), Sent("ComBat/ArtifactDungeonChallenge", ArtifactChallenge(1))),
     .at = Step{"ComBat/ArtifactDungeonChallengeResult", ArtifactResult(1)},
     .past = {"ComBat/ArtifactDungeonChallengeResult", ArtifactResult(1)},
     .code = -1,
     .designData = kDungeons},
    {.name = "ArtifactResultOfALostBattle",
     .setup = Both(ArtifactOpen(), Sent("ComBat/ArtifactDungeonChallenge", ArtifactChallenge(1))),
     .past = {"ComBat/ArtifactDungeonChallengeResult", ArtifactResult(1, false)},
     .code = -1,
     .designData = kDungeons},
    {.name = "ArtifactExchangePastItsCount",
     .setup = Items({{D::kGold, 1000}}),
     .at = Step{"ArtifactDungeon/ExchnageArtifactDungeonShopItem", ArtifactExchange(D::kOnceItem)},
     .past = {"ArtifactDungeon/ExchnageArtifactDungeonShopItem", ArtifactExchange(D::kOnceItem)},
     .code = ::Oru::ErrorCode_TimesLimit,
     .designData = kDungeons},
    // A count below zero reads as none exchanged.
    {.name = "ArtifactExchangeOnceAfterAStoredCountBelowZero",
     .setup = Both(Items({{D::kGold, 1000}}), ArtifactState([](auto& s) {
                       // The exchange is recorded for the item that may be had a single time, so
                       // one accepted request should exhaust it.
                       auto* e = s.add_artifactdungeonshopexchangestate();
                       e->set_id(D::kOnceItem);
                       // Counting up from -4 would allow further exchanges after the first. The
                       // second request being refused shows that the stored figure is raised to
                       // zero before it is used.
                       e->set_exchangedcount(-4);
                   })),
     .at = Step{"ArtifactDungeon/ExchnageArtifactDungeonShopItem", ArtifactExchange(D::kOnceItem)},
     .past = {"ArtifactDungeon/ExchnageArtifactDungeonShopItem", ArtifactExchange(D::kOnceItem)},
     .code = ::Oru::ErrorCode_TimesLimit,
     .designData = kDungeons},
    {.name = "ArtifactExchangeOneGoldShort",
     .setup = Items({{D::kGold, 100}}),
     .at = Step{"ArtifactDungeon/ExchnageArtifactDungeonShopItem", ArtifactExchange(D::kFiveTimesItem)},
     .between = Items({{D::kGold, 99}}),
     .past = {"ArtifactDungeon/ExchnageArtifactDungeonShopItem", ArtifactExchange(D::kFiveTimesItem)},
     .code = ::Oru::ErrorCode_LackItems,
     .designData = kDungeons},
    {.name = "ArtifactTokenRewardClaimedTwice",
     .setup = ArtifactState([](auto& s) { s.set_costvitality(1); }),
     .at = Step{"ArtifactDungeon/ReceiveArtifactDungeonTokenReward", ArtifactToken(1, 0)},
     .past = {"ArtifactDungeon/ReceiveArtifactDungeonTokenReward", ArtifactToken(1, 0)},
     .code = ::Oru::ErrorCode_ReachedLimit,
     .designData = kDungeons},
    {.name = "ArtifactTokenRowOneVitalityAbove",
     .setup = ArtifactState([](auto& s) { s.set_costvitality(1); }),
     .at = Step{"ArtifactDungeon/ReceiveArtifactDungeonTokenReward", ArtifactToken(1, 0)},
     .past = {"ArtifactDungeon/ReceiveArtifactDungeonTokenReward", ArtifactToken(2, 0)},
     .code = ::Oru::ErrorCode_LevelLow,
     .designData = kDungeons},
    {.name = "ArtifactTokenTierNotBought",
     .setup = ArtifactState([](auto& s) {
         // Vitality 2 reaches both rows of the table, so the row is not what limits the claim.
         s.set_costvitality(2);
         // Just one of the two paid tiers is unlocked. Index 1 belongs to it and is paid, while
         // index 2 belongs to the other and is refused.
         s.set_token32isunlock(true);
     }),
     .at = Step{"ArtifactDungeon/ReceiveArtifactDungeonTokenReward", ArtifactToken(1, 1)},
     .past = {"ArtifactDungeon/ReceiveArtifactDungeonTokenReward", ArtifactToken(1, 2)},
     .code = ::Oru::ErrorCode_ReachedLimit,
     .designData = kDungeons},
    {.name = "ArtifactTokenTrackOutsideItsThree",
     .setup = ArtifactState([](auto& s) {
         s.set_costvitality(2);
         // The tier behind index 2 is unlocked, so the last real track pays. Index 3 lies past the
         // three tracks and is refused as malformed, with -1 instead of the limit code.
         s.set_token68isunlock(true);
     }),
     .at = Step{"ArtifactDungeon/ReceiveArtifactDungeonTokenReward", ArtifactToken(1, 2)},
     .past = {"ArtifactDungeon/ReceiveArtifactDungeonTokenReward", ArtifactToken(2, 3)},
     .code = -1,
     .designData = kDungeons},
    {.name = "ArtifactTokenOneKeyWithNothingLeft",
     .setup = ArtifactState([](auto& s) { s.set_costvitality(1); }),
     .at = Step{"ArtifactDungeon/QuickReceiveArtifactDungeonTokenReward",
                WithField("QuickReceiveArtifactDungeonTokenRewardRequest")},
     .past = {"ArtifactDungeon/QuickReceiveArtifactDungeonTokenReward",
              WithField("QuickReceiveArtifactDungeonTokenRewardRequest")},
     .code = ::Oru::ErrorCode_ReachedLimit,
     .designData = kDungeons},
    {.name = "ArtifactPicksUnderALevelNotFirst",
     .at = Step{"ArtifactDungeon/RecordArtifactDungeonPrepareCheats", ArtifactCheats(1, {kCheatBook})},
     .past = {"ArtifactDungeon/RecordArtifactDungeonPrepareCheats", ArtifactCheats(2, {kCheatBook})},
     .code = -1,
     .designData = kDungeons},
    {.name = "TowerResultOfALevelNotChallenged",
     .setup = Both(FloorsOpen, Sent("GodWarDungeon/Challenge", WithField("ChallengeGodWarDungeonRequest"))),
     .at = TowerWon(1),
     .past = TowerWon(1),
     .code = -1,
     .designData = kDungeons},
    // The result names neither its time nor its kills: the time since the
    // challenge must let the floor's waves bring its kill goal.
    {.name = "TowerResultASecondSoonerThanItsWavesBringItsKills",
     .setup = Both(FloorsOpen, Sent("GodWarDungeon/Challenge", WithField("ChallengeGodWarDungeonRequest"))),
     .at = TowerWon(1),
     .between = Sent("GodWarDungeon/Challenge", WithField("ChallengeGodWarDungeonRequest")),
     .past = TowerWon(2, D::kFloorSeconds - 1),
     .code = -1,
     .designData = kDungeons},
    {.name = "TowerChallengeOneChapterShortOfItsFunction",
     .setup = FloorsOpen,
     .at = Step{"GodWarDungeon/Challenge", WithField("ChallengeGodWarDungeonRequest")},
     .between = [](ForgedClient& k) { k.SetPassedChapter(D::kFloorsChapter - 1); },
     .past = {"GodWarDungeon/Challenge", WithField("ChallengeGodWarDungeonRequest")},
     .code = ::Oru::ErrorCode_LevelLow,
     .designData = kDungeons},
    {.name = "TowerLevelPastTheNextOneAfterTheHighestPassed",
     .setup = TowerState([](auto& d) {
         // Floor 2 after floor 1 is the regular next step, so this run is admitted.
         d.set_currlevel(2);
         d.set_passhighestlevel(1);
     }),
     .at = Step{"GodWarDungeon/Challenge", WithField("ChallengeGodWarDungeonRequest")},
     .between = TowerState([](auto& d) {
         // The same highest floor, but the run claims to stand at 3. Floor 2 was not passed, so
         // the stored run itself is out of line and is not admitted.
         d.set_currlevel(3);
         d.set_passhighestlevel(1);
     }),
     .past = {"GodWarDungeon/Challenge", WithField("ChallengeGodWarDungeonRequest")},
     .code = ::Oru::ErrorCode_LevelLow,
     .designData = kDungeons},
    // A stored run already past the next level is not paid for it.
    {.name = "TowerResultOfALevelPastTheNextOne",
     .setup = Both(TowerState([](auto& d) {
                       // A regular run on floor 2, challenged in the setup so that the accepted
                       // result has a battle to belong to.
                       d.set_currlevel(2);
                       d.set_passhighestlevel(1);
                   }),
                   Sent("GodWarDungeon/Challenge", WithField("ChallengeGodWarDungeonRequest"))),
     .at = TowerWon(2),
     .between =
         [](ForgedClient& k) {
             // The next floor is challenged while the run is still regular, so a battle is open.
             // Sent and TowerState return setups, which is why each is called at once with the
             // kit.
             Sent("GodWarDungeon/Challenge", WithField("ChallengeGodWarDungeonRequest"))(k);
             // The run is then replaced with one standing at floor 3 although just floor 1 is
             // passed. The open battle no longer helps, and the result is refused for its floor.
             TowerState([](auto& d) {
                 d.set_currlevel(3);
                 d.set_passhighestlevel(1);
             })(k);
         },
     .past = TowerWon(3),
     .code = ::Oru::ErrorCode_LevelLow,
     .designData = kDungeons},
    {.name = "TowerChallengeOnceCleared",
     .setup = TowerState([](auto& d) {
         // Floor 5 is the last. With 4 passed it can still be challenged.
         d.set_currlevel(5);
         d.set_passhighestlevel(4);
     }),
     .at = Step{"GodWarDungeon/Challenge", WithField("ChallengeGodWarDungeonRequest")},
     .between = TowerState([](auto& d) {
         // The same current floor, now passed too, so the tower counts as cleared and the code is
         // the limit's and not the level's.
         d.set_currlevel(5);
         d.set_passhighestlevel(5);
     }),
     .past = {"GodWarDungeon/Challenge", WithField("ChallengeGodWarDungeonRequest")},
     .code = ::Oru::ErrorCode_ReachedLimit,
     .designData = kDungeons},
    {.name = "TowerFastChallengeTwiceADay",
     .setup = TowerState([](auto& d) { d.set_passhighestlevel(5); }),
     .at = Step{"GodWarDungeon/FastChallengeGodWarDungeon", WithField("FastChallengeGodWarDungeonRequest")},
     .past = {"GodWarDungeon/FastChallengeGodWarDungeon", WithField("FastChallengeGodWarDungeonRequest")},
     .code = ::Oru::ErrorCode_TimesLimit,
     .designData = kDungeons},
    {.name = "TowerFastChallengeOneFloorBelowFour",
     .setup = TowerState([](auto& d) { d.set_passhighestlevel(5); }),
     .at = Step{"GodWarDungeon/FastChallengeGodWarDungeon", WithField("FastChallengeGodWarDungeonRequest")},
     .between = TowerState([](auto& d) { d.set_passhighestlevel(4); }),
     .past = {"GodWarDungeon/FastChallengeGodWarDungeon", WithField("FastChallengeGodWarDungeonRequest")},
     .code = ::Oru::ErrorCode_LevelLow,
     .designData = kDungeons},
    {.name = "TowerPickWithNoneOpen",
     .setup = TowerState([](auto& d) {
         // One pick is open and the pool offers three, which is what the accepted selection needs.
         d.set_enhancepoint(1);
         for (const std::int32_t id : {1, 2, 3}) d.add_enhancepool(id);
     }),
     .at = Step{"GodWarDungeon/SelectEnhance", TowerSelect(1, 0, 0)},
     .between = TowerState([](auto& d) {
         // The pool is just as full but no pick is open, so the missing point is what refuses the
         // second selection. Storing the run again also empties the slots.
         d.set_enhancepoint(0);
         for (const std::int32_t id : {1, 2, 3}) d.add_enhancepool(id);
     }),
     .past = {"GodWarDungeon/SelectEnhance", TowerSelect(2, 0, 0)},
     .code = ::Oru::ErrorCode_ReachedLimit,
     .designData = kDungeons},
    // Floor 1 opens one slot: a second enhancement must replace the first.
    {.name = "TowerPickPastTheOpenSlots",
     .setup = TowerState([](auto& d) {
         // Two picks, so that one remains after the accepted step. What runs out is the single
         // slot that the floor opens.
         d.set_enhancepoint(2);
         for (const std::int32_t id : {1, 2, 3}) d.add_enhancepool(id);
     }),
     .at = Step{"GodWarDungeon/SelectEnhance", TowerSelect(1, 0, 0)},
     .past = TowerNewPick(),
     .code = ::Oru::ErrorCode_ReachedLimit,
     .designData = kDungeons},
    {.name = "TowerGiveUpWithNoneOpen",
     .setup = TowerState([](auto& d) {
         // Giving up spends the open pick just as a selection would, so the second request finds
         // none.
         d.set_enhancepoint(1);
         d.add_enhancepool(1);
     }),
     .at = Step{"GodWarDungeon/GiveUpSelectEnhance", WithField("GiveUpEnhanceRequest")},
     .past = {"GodWarDungeon/GiveUpSelectEnhance", WithField("GiveUpEnhanceRequest")},
     .code = ::Oru::ErrorCode_ReachedLimit,
     .designData = kDungeons},
    {.name = "TowerFundRewardClaimedTwice",
     .setup = TowerState([](auto& d) { d.set_passhighestlevel(1); }),
     .at = Step{"GodWarDungeon/ReceiveGodwarDungeonGrowthFundReward", TowerFund(1, 0)},
     .past = {"GodWarDungeon/ReceiveGodwarDungeonGrowthFundReward", TowerFund(1, 0)},
     .code = ::Oru::ErrorCode_ReachedLimit,
     .designData = kDungeons},
    {.name = "TowerFundRowOneLevelAbove",
     .setup = TowerState([](auto& d) { d.set_passhighestlevel(1); }),
     .at = Step{"GodWarDungeon/ReceiveGodwarDungeonGrowthFundReward", TowerFund(1, 0)},
     .past = {"GodWarDungeon/ReceiveGodwarDungeonGrowthFundReward", TowerFund(2, 0)},
     .code = ::Oru::ErrorCode_LevelLow,
     .designData = kDungeons},
    {.name = "TowerPaidFundRewardNotBought",
     .setup = TowerState([](auto& d) {
         d.set_passhighestlevel(2);
         // The fund is bought here. The state stored before the second request leaves the flag
         // unset, and reward 1 is then refused although its row is reached.
         d.set_growthfundisunlock(true);
     }),
     .at = Step{"GodWarDungeon/ReceiveGodwarDungeonGrowthFundReward", TowerFund(1, 1)},
     .between = TowerState([](auto& d) { d.set_passhighestlevel(2); }),
     .past = {"GodWarDungeon/ReceiveGodwarDungeonGrowthFundReward", TowerFund(2, 1)},
     .code = ::Oru::ErrorCode_ReachedLimit,
     .designData = kDungeons},
    {.name = "TowerFundIndexPastThePaidOne",
     .setup = TowerState([](auto& d) {
         // Both rows are reached and the fund is bought, so index 1 pays and index 2 can only fail
         // for being no index at all.
         d.set_passhighestlevel(2);
         d.set_growthfundisunlock(true);
     }),
     .at = Step{"GodWarDungeon/ReceiveGodwarDungeonGrowthFundReward", TowerFund(1, 1)},
     .past = {"GodWarDungeon/ReceiveGodwarDungeonGrowthFundReward", TowerFund(2, 2)},
     .code = -1,
     .designData = kDungeons},
    {.name = "LavaResultOfAFloorNotChallenged",
     .setup = Both(FloorsOpen, Sent("LavaSecretDungeon/Challenge", WithField("ChallengeLavaSecretDungeonRequest"))),
     .at = LavaWon(1),
     .past = LavaWon(1),
     .code = -1,
     .designData = kDungeons},
    {.name = "LavaResultASecondSoonerThanItsWavesBringItsKills",
     .setup = Both(FloorsOpen, Sent("LavaSecretDungeon/Challenge", WithField("ChallengeLavaSecretDungeonRequest"))),
     .at = LavaWon(1),
     .between = Sent("LavaSecretDungeon/Challenge", WithField("ChallengeLavaSecretDungeonRequest")),
     .past = LavaWon(2, D::kFloorSeconds - 1),
     .code = -1,
     .designData = kDungeons},
    {.name = "LavaChallengeOneChapterShortOfItsFunction",
     .setup = FloorsOpen,
     .at = Step{"LavaSecretDungeon/Challenge", WithField("ChallengeLavaSecretDungeonRequest")},
     .between = [](ForgedClient& k) { k.SetPassedChapter(D::kFloorsChapter - 1); },
     .past = {"LavaSecretDungeon/Challenge", WithField("ChallengeLavaSecretDungeonRequest")},
     .code = ::Oru::ErrorCode_LevelLow,
     .designData = kDungeons},
    {.name = "LavaFloorPastTheNextOneAfterTheHighestPassed",
     .setup = LavaState([](auto& s) {
         // Floor 2 follows the passed floor 1, so the stored run is a regular one.
         s.set_currlevel(2);
         s.set_passhighestlevel(1);
     }),
     .at = Step{"LavaSecretDungeon/Challenge", WithField("ChallengeLavaSecretDungeonRequest")},
     .between = LavaState([](auto& s) {
         // The run stands two floors above the highest passed. As in the tower, it is refused as
         // too high and not silently moved back.
         s.set_currlevel(3);
         s.set_passhighestlevel(1);
     }),
     .past = {"LavaSecretDungeon/Challenge", WithField("ChallengeLavaSecretDungeonRequest")},
     .code = ::Oru::ErrorCode_LevelLow,
     .designData = kDungeons},
    {.name = "LavaChallengeOnceEveryFloorIsPassed",
     .setup = LavaState([](auto& s) {
         // The last of the three floors is still open, so it can be challenged.
         s.set_currlevel(3);
         s.set_passhighestlevel(2);
     }),
     .at = Step{"LavaSecretDungeon/Challenge", WithField("ChallengeLavaSecretDungeonRequest")},
     .between = LavaState([](auto& s) {
         // With the third floor passed there is none left, and the current floor staying at 3 does
         // not allow it to be repeated.
         s.set_currlevel(3);
         s.set_passhighestlevel(3);
     }),
     .past = {"LavaSecretDungeon/Challenge", WithField("ChallengeLavaSecretDungeonRequest")},
     .code = ::Oru::ErrorCode_ReachedLimit,
     .designData = kDungeons},
    {.name = "LavaFloorRewardClaimedTwice",
     .setup = LavaState([](auto& s) { s.set_passhighestlevel(1); }),
     .at = Step{"LavaSecretDungeon/ReceiveReward", LavaReward(1)},
     .past = {"LavaSecretDungeon/ReceiveReward", LavaReward(1)},
     .code = ::Oru::ErrorCode_ReachedLimit,
     .designData = kDungeons},
    {.name = "LavaFloorRewardOneFloorAbove",
     .setup = LavaState([](auto& s) { s.set_passhighestlevel(1); }),
     .at = Step{"LavaSecretDungeon/ReceiveReward", LavaReward(1)},
     .past = {"LavaSecretDungeon/ReceiveReward", LavaReward(2)},
     .code = ::Oru::ErrorCode_LevelLow,
     .designData = kDungeons},
    {.name = "LavaFundRewardClaimedTwice",
     .setup = LavaState([](auto& s) { s.set_passhighestlevel(1); }),
     .at = Step{"LavaSecretDungeon/ReceiveLavaSecretDungeonGrowthFundReward", LavaFund(1, 0)},
     .past = {"LavaSecretDungeon/ReceiveLavaSecretDungeonGrowthFundReward", LavaFund(1, 0)},
     .code = ::Oru::ErrorCode_ReachedLimit,
     .designData = kDungeons},
    {.name = "LavaFundOneKeyWithNothingLeft",
     .setup = LavaState([](auto& s) { s.set_passhighestlevel(1); }),
     .at = Step{"LavaSecretDungeon/QuickReceiveLavaSecretDungeonGrowthFundReward",
                WithField("QuickReceiveLavaSecretDungeonGrowthFundRewardRequest")},
     .past = {"LavaSecretDungeon/QuickReceiveLavaSecretDungeonGrowthFundReward",
              WithField("QuickReceiveLavaSecretDungeonGrowthFundRewardRequest")},
     .code = ::Oru::ErrorCode_ReachedLimit,
     .designData = kDungeons},
    {.name = "ArtifactExchangeOfAnItemNotInTheShop",
     .setup = Items({{D::kGold, 1000}}),
     .at = Step{"ArtifactDungeon/ExchnageArtifactDungeonShopItem", ArtifactExchange(D::kFiveTimesItem)},
     .past = {"ArtifactDungeon/ExchnageArtifactDungeonShopItem", ArtifactExchange(D::kFiveTimesItem + 1)},
     .code = -1,
     .designData = kDungeons},
    {.name = "ArtifactTokenRowPastTheTable",
     .setup = ArtifactState([](auto& s) { s.set_costvitality(2); }),
     .at = Step{"ArtifactDungeon/ReceiveArtifactDungeonTokenReward", ArtifactToken(2, 0)},
     .past = {"ArtifactDungeon/ReceiveArtifactDungeonTokenReward", ArtifactToken(3, 0)},
     .code = -1,
     .designData = kDungeons},
    {.name = "ArtifactSkillPicksWithAnIdNoHeroSkill",
     .at = Step{"ArtifactDungeon/RecordArtifactDungeonPrepareSkill", ArtifactSkills(1, {1001})},
     .past = {"ArtifactDungeon/RecordArtifactDungeonPrepareSkill", ArtifactSkills(1, {1001, 7})},
     .code = -1,
     .designData = kDungeons},
    {.name = "TowerCheatPicksWithAnIdNoCheat",
     .at = Step{"GodWarDungeon/ChangeGodWarDungeonCheats", TowerCheats({30006})},
     .past = {"GodWarDungeon/ChangeGodWarDungeonCheats", TowerCheats({30006, 7})},
     .code = -1,
     .designData = kDungeons},
    {.name = "TowerPickOfAnEnhancementNotOffered",
     .setup = TowerState([](auto& d) {
         // Two picks, so one is still open when the id outside the pool is sent. Otherwise the
         // refusal would be for the lack of a pick.
         d.set_enhancepoint(2);
         for (const std::int32_t id : {1, 2, 3}) d.add_enhancepool(id);
     }),
     .at = Step{"GodWarDungeon/SelectEnhance", TowerSelect(1, 0, 0)},
     .past = TowerPickNotOffered(),
     .code = -1,
     .designData = kDungeons},
    {.name = "TowerPickReplacingOneNotHeld",
     .setup = TowerState([](auto& d) {
         // Three picks, one for each of the selections this row makes: the first, the replacement
         // in between and the one to be refused.
         d.set_enhancepoint(3);
         for (const std::int32_t id : {1, 2, 3}) d.add_enhancepool(id);
     }),
     .at = Step{"GodWarDungeon/SelectEnhance", TowerSelect(1, 0, 0)},
     .between = [](ForgedClient& k) {
         // Gives up enhancement 1 for another, so it is no longer held. The request is built here
         // by calling the step's builder with the kit, and the later request asks to replace 1
         // again.
         ASSERT_EQ(k.Send("GodWarDungeon/SelectEnhance", TowerNewPick(1).request(k)).result().errcode(), 0);
     },
     .past = TowerNewPick(1),
     .code = -1,
     .designData = kDungeons},
    // Floor 3 opens two slots: the second pick goes to slot 1, not 2.
    {.name = "TowerPickIntoASlotPastTheNextFree",
     .setup = TowerState([](auto& d) {
         // The run stands at floor 4, so floor 3 with its two slots lies behind it. That makes
         // slot 1 free after the first pick.
         d.set_currlevel(4);
         d.set_enhancepoint(2);
         for (const std::int32_t id : {1, 2, 3}) d.add_enhancepool(id);
     }),
     .at = Step{"GodWarDungeon/SelectEnhance", TowerSelect(1, 0, 0)},
     .past = TowerNewPick(0, 1),
     .code = -1,
     .designData = kDungeons},
    {.name = "TowerFundRowPastTheTable",
     .setup = TowerState([](auto& d) { d.set_passhighestlevel(2); }),
     .at = Step{"GodWarDungeon/ReceiveGodwarDungeonGrowthFundReward", TowerFund(2, 0)},
     .past = {"GodWarDungeon/ReceiveGodwarDungeonGrowthFundReward", TowerFund(3, 0)},
     .code = -1,
     .designData = kDungeons},
    {.name = "LavaSkillPicksWithAnIdNoHeroSkill",
     .at = Step{"LavaSecretDungeon/ChangeSkills", LavaSkills({1001})},
     .past = {"LavaSecretDungeon/ChangeSkills", LavaSkills({1001, 0})},
     .code = -1,
     .designData = kDungeons},
    {.name = "LavaFloorRewardPastTheTable",
     .setup = LavaState([](auto& s) { s.set_passhighestlevel(2); }),
     .at = Step{"LavaSecretDungeon/ReceiveReward", LavaReward(2)},
     .past = {"LavaSecretDungeon/ReceiveReward", LavaReward(3)},
     .code = -1,
     .designData = kDungeons},
    // Profile
    {.name = "RenameCountingPastTheNameLength",
     .at = Step{"Individuation/Rename", Rename("甲乙丙丁戊己")},
     .past = {"Individuation/Rename", Rename("甲乙丙丁戊a己")},
     .code = -1,
     .designData = kProfile},
    {.name = "RenameEmpty", .past = {"Individuation/Rename", Rename("")}, .code = -1, .designData = kProfile},
    {.name = "RenameWithASpace",
     .at = Step{"Individuation/Rename", Rename("ab")},
     .past = {"Individuation/Rename", Rename("a b")},
     .code = -1,
     .designData = kProfile},
    {.name = "RenameWithAControlCharacter",
     .past = {"Individuation/Rename", Rename("a\tb")},
     .code = -1,
     .designData = kProfile},
    {.name = "RenameHoldingAFilteredWord",
     .setup = FilteredWord(),
     .at = Step{"Individuation/Rename", Rename("好词")},
     .past = {"Individuation/Rename", Rename("x坏词")},
     .code = -1,
     .designData = kProfile},
    {.name = "RenameToTheCurrentName",
     .at = Step{"Individuation/Rename", Rename("alpha")},
     .past = {"Individuation/Rename", Rename("alpha")},
     .code = -1,
     .designData = kProfile},
    {.name = "RenameWithNoRenameLeftToday",
     .setup = Both(Renamed(1), Items({{ProfileData::kDiamond, 1000}})),
     .at = Step{"Individuation/Rename", Rename("second")},
     .past = {"Individuation/Rename", Rename("third")},
     .code = ::Oru::ErrorCode_TimesLimit,
     .designData = kProfile},
    {.name = "RenameOneDiamondShort",
     .setup = Both(Renamed(2), Items({{ProfileData::kDiamond, ProfileData::kRenameCost}})),
     .at = Step{"Individuation/Rename", Rename("second")},
     .between = Items({{ProfileData::kDiamond, ProfileData::kRenameCost - 1}}),
     .past = {"Individuation/Rename", Rename("third")},
     .code = ::Oru::ErrorCode_LackItems,
     .designData = kProfile},
    {.name = "RenameToANameAnotherPlayerHolds",
     .setup = Both(OtherNamed("taken"), Items({{ProfileData::kDiamond, 1000}})),
     .at = Step{"Individuation/Rename", Rename("taken2")},
     .past = {"Individuation/Rename", Rename("taken")},
     .code = -1,
     .designData = kProfile},
    // The default names' prefix alone names no player.
    {.name = "RenameToAnotherPlayersDefaultName",
     .setup = Items({{ProfileData::kDiamond, 1000}}),
     .at = Step{"Individuation/Rename", Rename("玩家")},
     .past = {"Individuation/Rename", Rename("玩家99")},
     .code = -1,
     .designData = kProfile},
    {.name = "WearAPortraitNotOwned",
     .at = Step{"Individuation/ReplaceHeadPortrait", WearPortrait(ProfileData::kDefaultPortrait)},
     .past = {"Individuation/ReplaceHeadPortrait", WearPortrait(2)},
     .code = -1,
     .designData = kProfile},
    {.name = "WearAPortraitNoRowNames",
     .setup = ProfileState([](auto& p, ForgedClient&) { p.add_alreadyhaveheadportrait(3); }),
     .past = {"Individuation/ReplaceHeadPortrait", WearPortrait(3)},
     .code = -1,
     .designData = kProfile},
    {.name = "WearAFrameASecondPastItsEnd",
     .setup = EndingSoon(),
     .at = Step{"Individuation/ReplaceHeadFrame",
                [](ForgedClient& k) {
                    // The clock moves to the frame's last second while the request is built, so
                    // the accepted wear happens exactly at the end time.
                    k.now += 10;
                    return WearFrame(2);
                }},
     .between = [](ForgedClient& k) { k.now += 1; },
     .past = {"Individuation/ReplaceHeadFrame", WearFrame(2)},
     .code = -1,
     .designData = kProfile},
    {.name = "WearATitleASecondPastItsEnd",
     .setup = EndingSoon(),
     .at = Step{"Individuation/ReplaceNickName",
                [](ForgedClient& k) {
                    // As for the frame: wearing the title in its end second is still allowed, and
                    // one second later it is not.
                    k.now += 10;
                    return WearTitle(2);
                }},
     .between = [](ForgedClient& k) { k.now += 1; },
     .past = {"Individuation/ReplaceNickName", WearTitle(2)},
     .code = -1,
     .designData = kProfile},
    {.name = "WearAFrameNotOwned",
     .past = {"Individuation/ReplaceHeadFrame", WearFrame(3)},
     .code = -1,
     .designData = kProfile},
    // Leaderboards
    {.name = "BoardPastPower",
     .at = Step{"Leaderboard/GetLeaderBoardByRange", Board(6, 1, 100)},
     .past = {"Leaderboard/GetLeaderBoardByRange", Board(7, 1, 100)},
     .code = -1},
    {.name = "BoardBelowCommonChapter",
     .at = Step{"Leaderboard/GetLeaderBoardByRange", Board(1, 1, 100)},
     .past = {"Leaderboard/GetLeaderBoardByRange", Board(0, 1, 100)},
     .code = -1},
    {.name = "BoardOfAnotherServer",
     .past = {"Leaderboard/GetLeaderBoardByRange", Board(1, 1, 100, 2)},
     .code = -1},
    {.name = "BoardPageOfMoreThanAHundredRanks",
     .at = Step{"Leaderboard/GetLeaderBoardByRange", Board(1, 2, 101)},
     .past = {"Leaderboard/GetLeaderBoardByRange", Board(1, 1, 101)},
     .code = -1},
    {.name = "BoardPageFromRankZero",
     .past = {"Leaderboard/GetLeaderBoardByRange", Board(1, 0, 3)},
     .code = -1},
    {.name = "BoardPageEndingBeforeItStarts",
     .at = Step{"Leaderboard/GetLeaderBoardByRange", Board(1, 5, 5)},
     .past = {"Leaderboard/GetLeaderBoardByRange", Board(1, 5, 4)},
     .code = -1},
    {.name = "BoardByMoreThanAHundredIds",
     .at = Step{"Leaderboard/GetLeaderBoardByIDs", BoardIds(100)},
     .past = {"Leaderboard/GetLeaderBoardByIDs", BoardIds(101)},
     .code = -1},
    {.name = "PowerBelowZero",
     .at = Step{"Arena/RecordPlayerHistoryHighPower", Power(0)},
     .past = {"Arena/RecordPlayerHistoryHighPower", Power(-1)},
     .code = -1},
    // The server works the power out of the growth it keeps, as the client does.
    {.name = "PowerAboveWhatTheKeptGrowthGives",
     .at = Step{"Arena/RecordPlayerHistoryHighPower", [](ForgedClient& k) { return Power(KeptPower(k)); }},
     .past = {"Arena/RecordPlayerHistoryHighPower", [](ForgedClient& k) { return Power(KeptPower(k) + 1); }},
     .code = -1},
    // Shop
    {.name = "ShopFreeDrawUsedUpWithNothingToPay",
     .setup = ShopState(0, 0),
     .at = Step{"shop/SingleLottery", ShopSingle(1)},
     .past = {"shop/SingleLottery", ShopSingle(1)},
     .code = 1,
     .designData = kShop},
    {.name = "ShopSingleDrawOneDiamondShort",
     .setup = NoFreeDraws(ShopData::kDrawCost * 2 - 1),
     .at = Step{"shop/SingleLottery", ShopSingle(0)},
     .past = {"shop/SingleLottery", ShopSingle(0)},
     .code = 1,
     .designData = kShop},
    {.name = "ShopTenDrawOneDiamondShort",
     .setup = NoFreeDraws(ShopData::kTenCost * 2 - 1),
     .at = Step{"shop/MultipleLottery", ShopMultiple(1, 1)},
     .past = {"shop/MultipleLottery", ShopMultiple(1, 1)},
     .code = 1,
     .designData = kShop},
    {.name = "ShopHundredDrawOneDiamondShort",
     .setup = NoFreeDraws(ShopData::kHundredCost - 1),
     .past = {"shop/MultipleLottery", ShopMultiple(1, 2)},
     .code = 1,
     .designData = kShop},
    {.name = "ShopEquipmentDrawPastTheBag",
     .setup =
         [](ForgedClient& k) {
             // Enough diamonds for the ten draws and two single ones. After the accepted batch the
             // price of one draw is still held, so the last request fails on the bag and not on
             // the purse.
             NoFreeDraws(ShopData::kTenCost + ShopData::kDrawCost * 2)(k);
             // One draw goes into the bag first, so that the batch of ten fills it and the next
             // piece has no room.
             ASSERT_EQ(k.Send("shop/SingleLottery", ShopSingle(0)).result().errcode(), 0);
         },
     .at = Step{"shop/MultipleLottery", ShopMultiple(0, 1)},
     .past = {"shop/SingleLottery", ShopSingle(0)},
     .code = 4,
     .designData = kShop},
    {.name = "ShopBoxPastTheKinds",
     .setup = ShopState(1000, 0),
     .at = Step{"shop/SingleLottery", ShopSingle(1)},
     .past = {"shop/SingleLottery", ShopSingle(3)},
     .code = -1,
     .designData = kShop},
    {.name = "ShopBatchOfOneDraw",
     .setup = ShopState(10'000, 0),
     .past = {"shop/MultipleLottery", ShopMultiple(1, 0)},
     .code = -1,
     .designData = kShop},
    {.name = "ShopPetBoxBeforeItsChapter",
     .setup = [](ForgedClient& k) {
         // The shop's state first and the chapter second. The diamonds would pay for the draw, so
         // the code shows that the box is not open yet.
         ShopState(1000, 0)(k);
         k.SetPassedChapter(1);
     },
     .past = {"shop/SingleLottery", ShopSingle(2)},
     .code = 2,
     .designData = kShop},
    {.name = "ShopAdPayoutsUsedUp",
     .setup = ShopState(0, 0, [](auto& s) { s.set_watchadgetsticknum(1); }),
     .at = Step{"shop/WatchResAd", ShopAd(::App::ShopWatchAdType_Stick)},
     .past = {"shop/WatchResAd", ShopAd(::App::ShopWatchAdType_Stick)},
     .code = 3,
     .designData = kShop},
    {.name = "ShopAdWithoutItsKind",
     .setup = ShopState(0, 0),
     .past = {"shop/WatchResAd", WithField("ShopWatchAdRequest")},
     .code = -1,
     .designData = kShop},
    {.name = "ShopEnergyPastTheDaysPurchases",
     .setup = ShopState(ShopData::kEnergyCost * 2, 0, [](auto& s) { s.set_todayalreadybuyenergytimes(2); }),
     .at = Step{"shop/BuyEnergy", WithField("BuyEnergyRequest")},
     .past = {"shop/BuyEnergy", WithField("BuyEnergyRequest")},
     .code = 3,
     .designData = kShop},
    {.name = "ShopEnergyOneDiamondShort",
     .setup = ShopState(ShopData::kEnergyCost * 2 - 1, 0),
     .at = Step{"shop/BuyEnergy", WithField("BuyEnergyRequest")},
     .past = {"shop/BuyEnergy", WithField("BuyEnergyRequest")},
     .code = 1,
     .designData = kShop},
    {.name = "ShopMerchantRefreshesUsedUp",
     .setup = ShopState(ShopData::kRefreshCost * 2, 0, [](auto& s) { s.set_xingshangrefreshnum(1); }),
     .at = Step{"shop/RefreshXingShangRes", MerchantRefresh(true)},
     .past = {"shop/RefreshXingShangRes", MerchantRefresh(true)},
     .code = 3,
     .designData = kShop},
    {.name = "ShopMerchantRefreshOneDiamondShort",
     .setup = ShopState(ShopData::kRefreshCost * 2 - 1, 0),
     .at = Step{"shop/RefreshXingShangRes", MerchantRefresh(true)},
     .past = {"shop/RefreshXingShangRes", MerchantRefresh(true)},
     .code = 1,
     .designData = kShop},
    {.name = "ShopMerchantRefreshBeforeItsTime",
     .setup = ShopState(0, 0),
     .past = {"shop/RefreshXingShangRes", MerchantRefresh(false)},
     .code = -1,
     .designData = kShop},
    {.name = "ShopMerchantGoodSoldOut",
     .setup = ShopState(0, 20),
     .at = Step{"shop/ExchangXingShangRes", MerchantBuy(1, 11)},
     .past = {"shop/ExchangXingShangRes", MerchantBuy(1, 11)},
     .code = 3,
     .designData = kShop},
    {.name = "ShopMerchantGoodNotOffered",
     .setup = ShopState(0, 20),
     .past = {"shop/ExchangXingShangRes", MerchantBuy(1, 13)},
     .code = -1,
     .designData = kShop},
    {.name = "ShopMerchantGoodUnderAnotherSlot",
     .setup = ShopState(0, 20),
     .past = {"shop/ExchangXingShangRes", MerchantBuy(2, 11)},
     .code = -1,
     .designData = kShop},
    {.name = "ShopMerchantGoodOneBadgeShort",
     .setup = ShopState(0, 19),
     .at = Step{"shop/ExchangXingShangRes", MerchantBuy(2, 21)},
     .past = {"shop/ExchangXingShangRes", MerchantBuy(2, 21)},
     .code = 1,
     .designData = kShop},
    {.name = "ShopBlackMarketGoodSoldOut",
     .setup = ShopState(1000, 0, [](auto& s) { s.mutable_heishireslist(0)->set_purchasenum(1); }),
     .at = Step{"shop/ExchangeHeiShiRes", MarketBuy(1)},
     .past = {"shop/ExchangeHeiShiRes", MarketBuy(1)},
     .code = 3,
     .designData = kShop},
    {.name = "ShopBlackMarketGoodPastTheTable",
     .setup = ShopState(1000, 0),
     .at = Step{"shop/ExchangeHeiShiRes", MarketBuy(2)},
     .past = {"shop/ExchangeHeiShiRes", MarketBuy(3)},
     .code = -1,
     .designData = kShop},
};

// Failures name the row, not its bytes.
void PrintTo(const Refusal& r, std::ostream* out) {
    *out << r.name;
}

// Carries no state of its own: the test body makes a new kit for each row, so rows can run alone
// or in any order.
class PlayServerRefusals : public ::testing::TestWithParam<Refusal> {};

// Brings a new player to the bound, expects the last permitted request to pass, moves on where the
// row says so, and then expects the next request to fail with its code while the stored state
// stays the same. A row with code 0 goes the same way and proves that a repeat is answered without
// effect.
TEST_P(PlayServerRefusals, AtTheBoundAcceptedJustPastItRefusedKeepingNothing) {
    const Refusal& r = GetParam();
    // Rows without design data of their own run on the shipped file, whose path is set by the
    // build.
    ForgedClient kit(r.developer, r.designData ? r.designData() : std::string(ORU_PLAYSERVER_DESIGN_DATA));
    kit.Register("forger");
    if (r.setup) r.setup(kit);
    // A failed assertion inside a setup leaves only the setup. This stops the row there, so that a
    // wrong starting state is not reported as a wrong refusal.
    ASSERT_FALSE(HasFatalFailure());
    if (r.at) {
        const ::Server::ServerMessage accepted = kit.Send(r.at->path, r.at->request(kit));
        // Without this check a request that the server refuses for some quite different reason
        // would let the row pass, as the one past the bound fails too.
        ASSERT_EQ(accepted.result().errcode(), 0) << "at the bound: " << accepted.result().errmsg();
    }
    if (r.between) r.between(kit);
    // Built before the snapshot, because building may move the clock or send a request of its own,
    // as the dungeon results and the power row do. Those effects must not be counted against the
    // refusal.
    const Msg past = r.past.request(kit);
    // Taken after the accepted request and the between step, which both change the state, so the
    // comparison covers the last request alone.
    const ServerState before = kit.State();
    const ::Server::ServerMessage refused = kit.Send(r.past.path, past);
    EXPECT_EQ(refused.result().errcode(), r.code) << refused.result().errmsg();
    // A refusal must not tell the client of items or rewards either, since the client would show
    // what the server does not keep.
    EXPECT_FALSE(refused.has_updateitemdata());
    EXPECT_FALSE(refused.has_commonreward());
    EXPECT_EQ(kit.State(), before);
}

// Makes one test of each row and names it after the row, so a single rule can be run by its name.
INSTANTIATE_TEST_SUITE_P(Docs, PlayServerRefusals, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

// --- beside the table: what forged requests sent again must not gain ---------

// A refused challenge or sweep sent as often as its cost within one span of
// energy growth: each is refused, the stored energy and its time stay, and
// the energy then grows at the game's rate, one point.
TEST(PlayServerForgedRequests, RefusedChallengesAndSweepsGrowNoEnergyBeyondTheRate) {
    // The same course for a challenge and a sweep, each on a server of its own, since both pay
    // with energy.
    for (const auto& [path, request] : {std::pair<std::string, Msg>{"ComBat/ChapterChallenge", Challenge(1)},
                                        std::pair<std::string, Msg>{"ComBat/ChapterSweep", Sweep(1)}}) {
        SCOPED_TRACE(path);
        ForgedClient kit;
        kit.Register("forger");
        // Needed for the sweep, and harmless for the challenge, which chapter 1 would admit
        // anyway.
        kit.SetPassedChapter(1);
        const std::int32_t energy = kit.ItemId("Energy");
        kit.SetBalance(energy, 0);
        // The time the growth is counted from. It has to stand still through the refusals, or each
        // of them would start the count anew or grant the point again.
        const std::int64_t start = kit.Record<::Server::PlayerInfoDataResponse>("player").energylasttime();
        const std::int64_t cost = Cost(kit);
        // At a price of one, the point that grows back would pay for the request and nothing would
        // be refused.
        ASSERT_GE(cost, 2);
        kit.now = start + RecoverSpan(kit);
        // The clock moves one second per attempt, from the moment the first point is due. If each
        // refusal kept that point without its time, a cost of, say, 5 would be gathered after five
        // attempts.
        for (std::int64_t i = 0; i < cost; ++i, ++kit.now)
            EXPECT_EQ(kit.Send(path, request).result().errcode(), -1) << "attempt " << i + 1;
        EXPECT_EQ(kit.Balance(energy), 0);
        EXPECT_EQ(kit.Record<::Server::PlayerInfoDataResponse>("player").energylasttime(), start);
        Msg sync;
        sync.mutable_syncplayerenergyrequest();
        // The sync may now store the growth. It gives one point, and the time moves on by one span
        // and not to the present second, so the seconds already waited count toward the next
        // point.
        ASSERT_EQ(kit.Send("player/SyncPlayerEnergy", sync).result().errcode(), 0);
        EXPECT_EQ(kit.Balance(energy), 1);
        EXPECT_EQ(kit.Record<::Server::PlayerInfoDataResponse>("player").energylasttime(),
                  start + RecoverSpan(kit));
    }
}

// The rolls come from a seed the player cannot learn: two accounts of the
// same user id, on two servers, wash the same piece the same way and see
// other lines, and no reply carries either seed.
TEST(PlayServerForgedRequests, APlayersRollsCannotBeForetoldFromItsUserId) {
    // Plays the same twelve washes on a given kit and returns the kinds of lines that were rolled,
    // as text to compare.
    auto washes = [](ForgedClient& kit) {
        // The kit can give its players a seed known to the tests. Here the server has to draw its
        // own, or both runs would roll alike.
        const Account me = kit.Register("smith", /*knownSeed=*/false);
        // Both servers must hand out the same user id, as the test is about rolls that do not
        // follow from it.
        EXPECT_EQ(me.userId, 1);
        Equip::Give(kit, {.pieces = {{.uid = 1, .cid = 1005, .lines = 4}}});
        kit.SetBalance(kGold, 100'000);
        std::string lines, replies;
        // Twelve washes of four lines make it very unlikely that two independent seeds give the
        // same sequence by chance.
        for (int i = 0; i < 12; ++i) {
            const ::Server::ServerMessage r = kit.Send("Equip/EquipWash", Equip::Wash(1));
            EXPECT_EQ(r.result().errcode(), 0) << r.result().errmsg();
            for (const auto& line : r.equipwashresponse().attr())
                lines += std::to_string(line.attrtype()) + " ";
            // The whole reply is kept in its wire form, so the seed would be found in whichever
            // field it might appear.
            replies += r.SerializeAsString();
        }
        // Read from the store after the washes and searched for in all replies at once.
        const std::string seed = kit.Store().Seed(me.userId);
        EXPECT_EQ(replies.find(seed), std::string::npos);
        return lines;
    };
    // Each kit has a store and a server of its own, so the two accounts share their id and nothing
    // else.
    ForgedClient one, other;
    EXPECT_NE(washes(one), washes(other));
}

// Every tower and lava request that pays, sent by a player whose chapters
// stop one short of the dungeon's function: each is refused keeping nothing,
// and each is paid once the chapter is passed.
TEST(PlayServerForgedRequests, EveryPayingTowerAndLavaRequestWaitsForItsFunction) {
    // These are the requests that open a run or hand out a reward. The results are tested apart,
    // because they need an admitted battle first.
    const std::vector<std::pair<std::string, Msg>> requests = {
        {"GodWarDungeon/Challenge", WithField("ChallengeGodWarDungeonRequest")},
        {"GodWarDungeon/FastChallengeGodWarDungeon", WithField("FastChallengeGodWarDungeonRequest")},
        {"GodWarDungeon/ReceiveGodwarDungeonGrowthFundReward", TowerFund(1, 0)},
        {"GodWarDungeon/QuickReceiveGodwarDungeonGrowthFundReward",
         WithField("QuickReceiveGodwarDungeonGrowthFundRewardRequest")},
        {"LavaSecretDungeon/Challenge", WithField("ChallengeLavaSecretDungeonRequest")},
        {"LavaSecretDungeon/ReceiveReward", LavaReward(1)},
        {"LavaSecretDungeon/ReceiveLavaSecretDungeonGrowthFundReward", LavaFund(1, 0)},
        {"LavaSecretDungeon/QuickReceiveLavaSecretDungeonGrowthFundReward",
         WithField("QuickReceiveLavaSecretDungeonGrowthFundRewardRequest")},
    };
    // A new kit for each request, since claiming one reward would change what the next can claim.
    for (const auto& [path, request] : requests) {
        SCOPED_TRACE(path);
        ForgedClient kit(false, DungeonsDesignData());
        kit.Register("early");
        // The stored progress is enough for each reward in the list. Floor 5 also lets the fast
        // challenge through, which is refused with 4 passed.
        TowerState([](auto& d) { d.set_passhighestlevel(5); })(kit);
        LavaState([](auto& s) { s.set_passhighestlevel(1); })(kit);
        // Has to follow the two state setups, as both of them open the dungeons by setting the
        // chapter themselves.
        kit.SetPassedChapter(D::kFloorsChapter - 1);
        const ServerState before = kit.State();
        const ::Server::ServerMessage refused = kit.Send(path, request);
        EXPECT_EQ(refused.result().errcode(), ::Oru::ErrorCode_LevelLow) << refused.result().errmsg();
        EXPECT_FALSE(refused.has_commonreward());
        EXPECT_EQ(kit.State(), before);
        FloorsOpen(kit);
        // The identical message is now accepted, which proves that the chapter was the only thing
        // missing.
        const ::Server::ServerMessage paid = kit.Send(path, request);
        EXPECT_EQ(paid.result().errcode(), 0) << paid.result().errmsg();
    }
}
// The results of both dungeons wait for their function too, admitted or not.
TEST(PlayServerForgedRequests, AFloorResultAdmittedBeforeItsFunctionClosedIsRefused) {
    // Pairs each challenge with its result. The pairs hold steps, so the result is built later,
    // when the floor's time has to pass.
    for (const auto& [challenge, won] :
         {std::pair{Step{"GodWarDungeon/Challenge", WithField("ChallengeGodWarDungeonRequest")}, TowerWon(1)},
          std::pair{Step{"LavaSecretDungeon/Challenge", WithField("ChallengeLavaSecretDungeonRequest")},
                    LavaWon(1)}}) {
        SCOPED_TRACE(won.path);
        ForgedClient kit(false, DungeonsDesignData());
        kit.Register("early");
        FloorsOpen(kit);
        ASSERT_EQ(kit.Send(challenge.path, challenge.request(kit)).result().errcode(), 0);
        // Closes the function after the battle was admitted, so the open battle alone must not be
        // enough to be paid.
        kit.SetPassedChapter(D::kFloorsChapter - 1);
        // Building the result moves the clock by the floor's time, so it is long enough by the
        // server's clock and the refusal is not for haste. The snapshot is taken after it.
        const Msg result = won.request(kit);
        const ServerState before = kit.State();
        EXPECT_EQ(kit.Send(won.path, result).result().errcode(), ::Oru::ErrorCode_LevelLow);
        EXPECT_EQ(kit.State(), before);
    }
}

// A challenge whose task counting cannot be stored is still the challenge
// it was: admitted, paid once, and answered so, so that the client does not
// send it again and pay twice.
TEST(PlayServerForgedRequests, AStepAfterACommittedChallengeCannotReportItAsFailed) {
    ForgedClient kit;
    kit.Register("forger");
    const std::int32_t energy = kit.ItemId("Energy");
    const std::int64_t before = kit.Balance(energy);
    // The stored task record as text, read before the writes are made to fail and compared word
    // for word at the end.
    const std::string tasks = *kit.Store().Record(kit.sender.userId, "tasks");
    // Must come after the registration, which stores a task record itself and would fail as a
    // whole.
    RecordWritesFail("tasks")(kit);
    const ::Server::ServerMessage r = kit.Send("ComBat/ChapterChallenge", Challenge(1));
    // The energy and the open battle are stored by now, so the reply has to say so even though the
    // counting that follows fails.
    EXPECT_EQ(r.result().errcode(), 0) << r.result().errmsg();
    EXPECT_EQ(r.chapterchallengeresponse().chapterid(), 1);
    // The client is not told of task progress that was not stored.
    EXPECT_FALSE(r.has_taskprogressupdateresponse());
    // The cost is taken a single time, and the battle is on record for the result to refer to.
    EXPECT_EQ(kit.Balance(energy), before - Cost(kit));
    EXPECT_TRUE(kit.Store().FindOpenBattle(kit.sender.userId));
    EXPECT_EQ(*kit.Store().Record(kit.sender.userId, "tasks"), tasks);
}

// While "Alice", "Bill" and "Wendy" are taken and user 1 keeps its default
// name, no name that reads as one of them is given: hidden, reordering and
// undrawable characters are refused as such, blanks and what draws as nothing
// as blanks, look-alikes and another player's default name as taken; each
// refusal keeps nothing, and a name that only resembles one is given.
TEST(PlayServerForgedRequests, ANameThatReadsAsATakenOneIsRefused) {
    // The three texts the server answers with. They are compared in full, so the table below also
    // settles which check speaks first for each kind of character.
    constexpr const char* kHidden = "非法字符，请重新尝试！";
    constexpr const char* kBlank = "昵称不能含有空格！";
    constexpr const char* kTaken = "该昵称已存在，请重新输入";
    // Each entry reads like a held name or like a default name. The default names include those of
    // users 10 and 37, although just five accounts are made here, so such names are kept free
    // ahead of time.
    const std::vector<std::pair<std::string, const char*>> cases = {
        {"Alice\u200B", kHidden},        // zero-width space
        {"Ali\u00ADce", kHidden},        // soft hyphen
        {"Alice\u00A0", kBlank},         // no-break space
        {"Alice\u2028", kBlank},         // line separator
        {"Alice\u2800", kBlank},         // Braille blank
        {"Al\u2800ice", kBlank},         // inside the name
        {"Alice\u3164", kBlank},         // Hangul filler
        {"\uFEFFAlice", kHidden},        // byte-order mark
        {"\u2068Alice\u2069", kHidden},  // bidirectional isolate
        {"\u202Eecila", kHidden},        // right-to-left override, shown as "alice"
        {"\u1D00lice", kHidden},         // small capital A, which the game's font cannot draw
        {"Alic\u0435", kTaken},          // Cyrillic е
        {"Alice\u0301", kTaken},         // combining acute accent
        {"ALICE", kTaken},
        {"AIice", kTaken},  // capital I for l
        {"BiII", kTaken},
        {"VVendy", kTaken},            // two v for w
        {"玩家I", kTaken},             // user 1's default name, I for 1
        {"玩家\uFF13\uFF17", kTaken},  // fullwidth: user 37's default name
        {"玩家l0", kTaken},            // user 10's, in letters
    };
    ForgedClient kit(false, ProfileDesignData());
    // The first account gets user id 1 and stays unnamed, so its default name is what the
    // look-alikes with a letter for the digit 1 run into.
    kit.Register("player one");
    const Account renamer = kit.Register("renamer");
    for (const char* held : {"Alice", "Bill", "Wendy"}) {
        // Register makes each holder the sender in turn, so the rename that follows is made in
        // that holder's name.
        kit.Register(std::string("holder of ") + held);
        ASSERT_EQ(kit.Send("Individuation/Rename", Rename(held)).result().errcode(), 0) << held;
    }
    // The names are tried by an account that holds none of them, so a match can only be with
    // someone else's name.
    kit.sender = renamer;
    for (const auto& [name, message] : cases) {
        SCOPED_TRACE(name);
        const ServerState before = kit.State();
        const ::Server::ServerMessage r = kit.Send("Individuation/Rename", Rename(name));
        EXPECT_EQ(r.result().errcode(), -1);
        EXPECT_EQ(r.result().errmsg(), message);
        // The reply for a taken name carries an extra part that the other refusals lack. The text
        // is wrapped in a std::string, because two plain pointers would be compared by address.
        EXPECT_EQ(r.has_samenameresponse(), std::string(message) == kTaken);
        EXPECT_EQ(kit.State(), before);
    }
    // Begins like a held name but reads differently, so it shows that the comparison is not on a
    // common beginning.
    EXPECT_EQ(kit.Send("Individuation/Rename", Rename("Alicia")).result().errcode(), 0);
}

// Without the game's font the names cannot be checked for what it cannot
// draw: a rename is refused as a server failure, not let through.
TEST(PlayServerForgedRequests, ARenameWithoutTheGamesFontIsRefused) {
    ForgedClient kit(false, ProfileDesignData());
    // Points the kit to a file that is not there, in the system's temporary directory.
    kit.nameFont = (std::filesystem::temp_directory_path() / "no-such-font.ttc").string();
    // The server has to start again for the changed font path to take effect, and the player is
    // registered after that.
    kit.Restart();
    kit.Register("renamer");
    const ServerState before = kit.State();
    const ::Server::ServerMessage r = kit.Send("Individuation/Rename", Rename("Alicia"));
    // A failure of the server and not a bad name, so the code differs from the -1 that an unfit
    // name gets.
    EXPECT_EQ(r.result().errcode(), ::Oru::ErrorCode_Exception);
    // The message names the file that could not be used, so whoever runs the server can see what
    // is missing.
    EXPECT_NE(r.result().errmsg().find("no-such-font.ttc"), std::string::npos) << r.result().errmsg();
    EXPECT_EQ(kit.State(), before);
}

}  // namespace
}  // namespace PlayServer::Test

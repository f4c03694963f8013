#include "tools/playserver/Services/ProfileService.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>
#include <unicode/utypes.h>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/NameRules.h"
#include "App/Config/Utf8.h"

namespace PlayServer::Services {
namespace {

// The game's font, which the client draws every name with: a character it
// has no glyph for shows as a box or nothing, and one whose glyph has no
// outline shows as nothing at all.
class GameFont {
public:
    enum class Glyph { Drawn, Empty, Missing };

    explicit GameFont(const std::string& path) {
        const std::string file = path.empty() ? Find() : path;
        if (file.empty()) {
            error_ = "the game's font (fonts-wqy-microhei) is not installed under /usr/share/fonts";
        } else if (FT_Init_FreeType(&library_) != 0) {
            library_ = nullptr;
            error_ = "FreeType did not start";
        } else if (FT_New_Face(library_, file.c_str(), 0, &face_) != 0) {
            face_ = nullptr;
            error_ = "the game's font " + file + " cannot be read";
        }
    }
    ~GameFont() {
        if (face_) FT_Done_Face(face_);
        if (library_) FT_Done_FreeType(library_);
    }
    GameFont(const GameFont&) = delete;
    GameFont& operator=(const GameFont&) = delete;

    // Empty once the font is read.
    const std::string& Error() const { return error_; }

    Glyph Of(UChar32 c) const {
        const FT_UInt index = FT_Get_Char_Index(face_, static_cast<FT_ULong>(c));
        if (index == 0) return Glyph::Missing;
        if (FT_Load_Glyph(face_, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
            return Glyph::Missing;
        const FT_GlyphSlot glyph = face_->glyph;
        return glyph->format == FT_GLYPH_FORMAT_OUTLINE && glyph->outline.n_contours == 0 ? Glyph::Empty
                                                                                          : Glyph::Drawn;
    }

private:
    // Where the client looks: the first wqy-microhei file under /usr/share/fonts.
    static std::string Find() {
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator("/usr/share/fonts", ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (name.rfind("wqy-microhei", 0) == 0 && (name.ends_with(".ttc") || name.ends_with(".ttf")))
                return it->path().string();
        }
        return {};
    }

    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    std::string error_;
};

// Letters that fonts which have them draw as nothing, though no Unicode
// property says so: the Braille blank and the Hangul fillers.
bool DrawsAsNothing(UChar32 c) {
    return c == 0x2800 || c == 0x3164 || c == 0xFFA0 || c == 0x115F || c == 0x1160;
}

// What a name may not hold: a blank or separator of any script, as the
// client refuses a space, or a character that shows as nothing; a character
// that reorders what is shown or hides (controls, format and bidirectional
// controls, the default-ignorable ones), with which a name could pass for
// another; or one the game's font cannot draw.
enum class Unfit { None, Blank, Hidden };
Unfit UnfitCharacter(const std::string& name, const GameFont& font) {
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(name);
    for (std::int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
        const UChar32 c = text.char32At(i);
        const std::int8_t type = u_charType(c);
        if (u_isUWhiteSpace(c) || type == U_SPACE_SEPARATOR || type == U_LINE_SEPARATOR ||
            type == U_PARAGRAPH_SEPARATOR || DrawsAsNothing(c))
            return Unfit::Blank;
        if (type == U_CONTROL_CHAR || type == U_FORMAT_CHAR || u_hasBinaryProperty(c, UCHAR_BIDI_CONTROL) ||
            u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT))
            return Unfit::Hidden;
        const GameFont::Glyph glyph = font.Of(c);
        if (glyph == GameFont::Glyph::Empty) return Unfit::Blank;
        if (glyph == GameFont::Glyph::Missing) return Unfit::Hidden;
    }
    return Unfit::None;
}

// The two forms names are compared in; names that read alike share one of
// them. The skeleton is taken of the NFKC form before any case folding, which
// would turn I into i and hide its likeness to l; the other form folds the
// case first, so that "ALICE" reads as "alice".
enum class KeyOrder { SkeletonFirst, FoldFirst };

icu::UnicodeString WithoutMarks(const icu::UnicodeString& split) {
    icu::UnicodeString bare;
    for (std::int32_t i = 0; i < split.length(); i = split.moveIndex32(i, 1)) {
        const UChar32 c = split.char32At(i);
        const std::int8_t type = u_charType(c);
        if (type != U_NON_SPACING_MARK && type != U_ENCLOSING_MARK) bare.append(c);
    }
    return bare;
}

// NFKC (or its case fold), combining marks dropped, the spoof checker's
// skeleton, folded; then "vv" as "w", which the game's font draws alike and
// no confusable table lists.
std::string NameKey(const std::string& name, KeyOrder order) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* fold = icu::Normalizer2::getNFKCCasefoldInstance(status);
    const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    static USpoofChecker* const spoof = [] {
        UErrorCode opened = U_ZERO_ERROR;
        USpoofChecker* checker = uspoof_open(&opened);
        return U_SUCCESS(opened) ? checker : nullptr;
    }();
    if (U_FAILURE(status) || spoof == nullptr)
        throw std::runtime_error("names cannot be compared: ICU's normaliser or spoof checker is missing");
    const icu::Normalizer2* first = order == KeyOrder::SkeletonFirst ? nfkc : fold;
    const icu::UnicodeString bare =
        WithoutMarks(nfd->normalize(first->normalize(icu::UnicodeString::fromUTF8(name), status), status));
    icu::UnicodeString skeleton;
    uspoof_getSkeletonUnicodeString(spoof, 0, bare, skeleton, &status);
    icu::UnicodeString key = fold->normalize(skeleton, status);
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("names cannot be compared: ") + u_errorName(status));
    key.findAndReplace(icu::UnicodeString(u"vv"), icu::UnicodeString(u"w"));
    std::string out;
    return key.toUTF8String(out);
}

// The digits of the default name a key reads as (the reserved "玩家" and a
// number, in any digits or their look-alikes), or nothing.
std::optional<std::string> DefaultNameNumber(const std::string& key, KeyOrder order) {
    struct Forms {
        std::string prefix;
        std::vector<std::pair<std::string, char>> digits;
    };
    auto formsOf = [](KeyOrder o) {
        Forms f{NameKey(std::string(kDefaultNamePrefix), o), {}};
        for (char d = '0'; d <= '9'; ++d) f.digits.emplace_back(NameKey(std::string(1, d), o), d);
        return f;
    };
    static const Forms skeletonFirst = formsOf(KeyOrder::SkeletonFirst);
    static const Forms foldFirst = formsOf(KeyOrder::FoldFirst);
    const Forms& forms = order == KeyOrder::SkeletonFirst ? skeletonFirst : foldFirst;
    const std::string& prefix = forms.prefix;
    if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    std::string number;
    for (std::size_t at = prefix.size(); at < key.size();) {
        const auto it = std::find_if(forms.digits.begin(), forms.digits.end(), [&](const auto& d) {
            return !d.first.empty() && key.compare(at, d.first.size(), d.first) == 0;
        });
        if (it == forms.digits.end()) return std::nullopt;
        number += it->second;
        at += it->first.size();
    }
    return number;
}

// An entry that is not permanent expires once the clock is past its end.
template <class Entry>
bool Expired(const Entry& e, std::int64_t now) {
    return !e.isforever() && now > e.endtime();
}

// Drops the expired entries; true when the worn one was among them.
template <class Entries>
bool DropExpired(Entries& owned, std::int32_t worn, std::int32_t keep, std::int64_t now) {
    bool wornGone = false;
    for (int i = owned.size() - 1; i >= 0; --i) {
        const auto& e = owned.Get(i);
        if (e.id() == keep || !Expired(e, now)) continue;
        wornGone = wornGone || e.id() == worn;
        owned.DeleteSubrange(i, 1);
    }
    return wornGone;
}

template <class Entries>
bool Holds(const Entries& owned, std::int32_t id) {
    return std::any_of(owned.begin(), owned.end(), [id](const auto& e) { return e.id() == id; });
}

// The chapter a title is gained by: its way to gain it is only the text the
// player reads, and "通关第N章" is what the server keeps of it.
std::optional<std::int32_t> ChapterOfTitle(std::string_view way) {
    constexpr std::string_view kHead = "通关第", kTail = "章";
    if (!way.starts_with(kHead) || !way.ends_with(kTail)) return std::nullopt;
    const std::string_view digits = way.substr(kHead.size(), way.size() - kHead.size() - kTail.size());
    if (digits.empty() || digits.size() > 9 ||
        !std::all_of(digits.begin(), digits.end(), [](char d) { return d >= '0' && d <= '9'; }))
        return std::nullopt;
    return std::stoi(std::string(digits));
}

}  // namespace

struct ProfileService::Impl {
    PlayerStore& store;
    std::shared_ptr<const cfg::Tables> tables;
    std::function<std::int64_t()> clock;
    std::unique_ptr<GameFont> font;

    bool Ready(ServiceCall& c) {
        return DesignDataReady(c,
                               tables && tables->Vertical() && tables->HeadPortrait() &&
                                   tables->HeadFrame() && tables->NickName(),
                               "profile");
    }
    const cfg::Vertical& Vertical() const { return *tables->Vertical(); }

    Profile Fresh(std::int64_t userId) const {
        Profile p;
        p.set_name(DefaultName(userId));
        p.set_todaycanrenamenum(std::max(Vertical().PlayerNameChangeCount(), 0));
        p.set_ischangedname(false);
        p.set_lastlogintime(clock());
        if (const std::int32_t portrait = Vertical().PlayerDefaultHeadPortrait(); portrait != 0) {
            p.set_currheadportrait(portrait);
            p.add_alreadyhaveheadportrait(portrait);
        }
        if (const std::int32_t frame = Vertical().PlayerDefaultHeadFrame(); frame != 0) {
            p.set_currheadframe(frame);
            ::App::HeadFrameDataInfo* f = p.add_alreadyhaveheadframe();
            f->set_id(frame);
            f->set_endtime(0);
            f->set_isforever(true);
        }
        return p;
    }

    // The stored profile with its day turned and what expired dropped; the
    // caller keeps it.
    Profile Current(std::int64_t userId) {
        std::optional<Profile> found = FindIntact(store, userId, Records::kProfile, "profile");
        Profile p = found ? *found : Fresh(userId);
        const std::int64_t now = clock();
        if (!SameLocalDay(p.lastlogintime(), now)) {
            p.set_lastlogintime(now);
            p.set_todaycanrenamenum(std::max(Vertical().PlayerNameChangeCount(), 0));
        }
        const std::int32_t defaultFrame = Vertical().PlayerDefaultHeadFrame();
        if (DropExpired(*p.mutable_alreadyhaveheadframe(), p.currheadframe(), defaultFrame, now))
            p.set_currheadframe(defaultFrame);
        if (DropExpired(*p.mutable_alreadyhavenickname(), p.currnickname(), 0, now)) p.set_currnickname(0);
        return p;
    }

    void Save(std::int64_t userId, const Profile& p) { store.Save(userId, Records::kProfile, p); }

    // Adds, for ever, the titles the chapters up to `passed` give; true when one was new.
    bool GrantChapterTitles(Profile& p, std::int64_t passed) const {
        if (!tables || !tables->NickName()) return false;
        bool granted = false;
        for (const cfg::NickNameCfg* row : tables->NickName()->DataList()) {
            const std::optional<std::int32_t> chapter = ChapterOfTitle(row->GetWay);
            if (!chapter || *chapter > passed || Holds(p.alreadyhavenickname(), row->Id)) continue;
            ::App::NickNameDataInfo* title = p.add_alreadyhavenickname();
            title->set_id(row->Id);
            title->set_endtime(0);
            title->set_isforever(true);
            granted = true;
        }
        return granted;
    }

    // Why a name may not be taken by the player, whoever holds it.
    std::optional<std::string> NameFault(const std::string& name, const Profile& p) const {
        if (name.empty()) return "昵称不能为空！";
        if (cfg::DecodeUtf8(name.data(), name.size()) != name) return "昵称不是 UTF-8";
        const Unfit unfit = UnfitCharacter(name, *font);
        if (unfit == Unfit::Blank) return "昵称不能含有空格！";
        if (unfit == Unfit::Hidden || !cfg::Rules::ProfanityFilter::Test(name))
            return "非法字符，请重新尝试！";
        if (name == p.name()) return "该昵称与当前昵称一致！";
        if (cfg::Rules::CountedNameLength(name) > Vertical().PlayerNameLength())
            return "昵称长度最多" + std::to_string(Vertical().PlayerNameLength()) + "个字符";
        return std::nullopt;
    }

    // Whether the name reads as another player's: compared by their keys,
    // with every default name reserved for the player it names.
    bool Taken(const std::string& name, std::int64_t userId) {
        constexpr KeyOrder kOrders[] = {KeyOrder::SkeletonFirst, KeyOrder::FoldFirst};
        std::string keys[2];
        bool ownDefault = false;
        for (int i = 0; i < 2; ++i) {
            keys[i] = NameKey(name, kOrders[i]);
            if (const std::optional<std::string> number = DefaultNameNumber(keys[i], kOrders[i])) {
                if (*number != std::to_string(userId)) return true;
                ownDefault = true;
            }
        }
        if (ownDefault) return false;
        // A player without a profile record still has a default name, reserved above.
        for (const auto& [other, data] : store.RecordsOfKind(Records::kProfile.key)) {
            Profile p;
            if (other == userId || !p.ParseFromString(data)) continue;
            for (int i = 0; i < 2; ++i)
                if (NameKey(p.name(), kOrders[i]) == keys[i]) return true;
        }
        return false;
    }

    // --- requests ------------------------------------------------------------

    void Rename(ServiceCall& c) {
        if (!Ready(c)) return;
        // Unchecked names would pass what the font cannot show: no rename until it is read.
        if (!font->Error().empty()) {
            Log("rename refused: " + font->Error());
            return Refuse(c.reply, ::Oru::ErrorCode_Exception, "names cannot be checked: " + font->Error());
        }
        const std::string& name = c.request.renamerequest().name();
        Profile p = Current(c.userId);
        if (const std::optional<std::string> fault = NameFault(name, p))
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, *fault);
        Rewards cost;
        if (p.ischangedname()) {
            if (p.todaycanrenamenum() < 1)
                return Refuse(c.reply, ::Oru::ErrorCode_TimesLimit, "今日次数已达上限");
            Merge(cost, Vertical().PlayerNameChangeCost().Id, Vertical().PlayerNameChangeCost().Num);
            if (!Affords(store, c.userId, cost))
                return Refuse(c.reply, ::Oru::ErrorCode_LackItems, "改名道具不足");
            p.set_todaycanrenamenum(p.todaycanrenamenum() - 1);
        }
        if (Taken(name, c.userId)) {
            c.reply.mutable_samenameresponse();
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "该昵称已存在，请重新输入");
        }
        p.set_name(name);
        p.set_ischangedname(true);
        store.Atomically([&] {
            Pay(store, c.userId, cost);
            Save(c.userId, p);
        });
        auto* out = c.reply.mutable_renameresponse();
        out->set_name(p.name());
        out->set_todaycanrenamenum(p.todaycanrenamenum());
        out->set_ischangedname(true);
        if (!cost.empty()) ReportBalances(store, c.reply, c.userId, cost);
        Succeed(c.reply);
    }

    void ReplacePortrait(ServiceCall& c) {
        if (!Ready(c)) return;
        const std::int32_t id = c.request.replaceheadportraitrequest().id();
        Profile p = Current(c.userId);
        if (!tables->HeadPortrait()->GetOrDefault(id))
            return Refuse(c.reply, ::Oru::ErrorCode_Fail,
                          "portrait " + std::to_string(id) + " is no portrait");
        const auto& owned = p.alreadyhaveheadportrait();
        if (std::find(owned.begin(), owned.end(), id) == owned.end())
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "portrait " + std::to_string(id) + " is not owned");
        p.set_currheadportrait(id);
        Save(c.userId, p);
        c.reply.mutable_replaceheadportraitresponse()->set_id(id);
        Succeed(c.reply);
    }

    void ReplaceFrame(ServiceCall& c) {
        if (!Ready(c)) return;
        const std::int32_t id = c.request.replaceheadframerequest().id();
        Profile p = Current(c.userId);
        if (!tables->HeadFrame()->GetOrDefault(id))
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "frame " + std::to_string(id) + " is no frame");
        if (!Holds(p.alreadyhaveheadframe(), id))
            return Refuse(c.reply, ::Oru::ErrorCode_Fail,
                          "frame " + std::to_string(id) + " is not owned or has expired");
        p.set_currheadframe(id);
        Save(c.userId, p);
        c.reply.mutable_replaceheadframeresponse()->set_id(id);
        Succeed(c.reply);
    }

    void ReplaceNickName(ServiceCall& c) {
        if (!Ready(c)) return;
        const std::int32_t id = c.request.replacenicknamerequest().id();
        Profile p = Current(c.userId);
        if (!tables->NickName()->GetOrDefault(id))
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "title " + std::to_string(id) + " is no title");
        if (!Holds(p.alreadyhavenickname(), id))
            return Refuse(c.reply, ::Oru::ErrorCode_Fail,
                          "title " + std::to_string(id) + " is not owned or has expired");
        p.set_currnickname(id);
        Save(c.userId, p);
        c.reply.mutable_replacenicknameresponse()->set_id(id);
        Succeed(c.reply);
    }

    void NewDay(ServiceCall& c) {
        if (!Ready(c)) return;
        const Profile p = Current(c.userId);
        Save(c.userId, p);
        auto* out = c.reply.mutable_individuationenternewdayresponse();
        out->set_lastlogintime(p.lastlogintime());
        out->set_todaycanrenamenum(p.todaycanrenamenum());
        Succeed(c.reply);
    }

    // The ids a past-due request lists are the client's clock's view; the
    // answer is what the server's clock leaves, whole.
    void TitlesPastDue(ServiceCall& c) {
        if (!Ready(c)) return;
        const Profile p = Current(c.userId);
        Save(c.userId, p);
        auto* out = c.reply.mutable_nicknamepastdueresponse();
        *out->mutable_alreadyhavenickname() = p.alreadyhavenickname();
        out->set_currnickname(p.currnickname());
        Succeed(c.reply);
    }

    void FramesPastDue(ServiceCall& c) {
        if (!Ready(c)) return;
        const Profile p = Current(c.userId);
        Save(c.userId, p);
        auto* out = c.reply.mutable_headframepastdueresponse();
        *out->mutable_alreadyhaveheadframe() = p.alreadyhaveheadframe();
        out->set_currheadframe(p.currheadframe());
        Succeed(c.reply);
    }

    // A chapter result's pass brings its titles, announced in the same reply
    // with the whole set the client rebuilds its titles from.
    void Observe(ServiceCall& c) {
        if (!tables || !tables->Vertical()) return;
        std::int64_t passed = 0;
        for (const Event& e : c.events)
            if (e.deed == Deed::ChapterPassed) passed = std::max(passed, e.value);
        if (passed < 1) return;
        Profile p = Current(c.userId);
        if (!GrantChapterTitles(p, passed)) return;
        Save(c.userId, p);
        *c.reply.mutable_addnicknameresponse()->mutable_nicknames() = p.alreadyhavenickname();
    }

    void FillLogin(std::int64_t userId, ::Server::ServerMessage& reply) {
        if (!tables || !tables->Vertical()) return;
        try {
            Profile p;
            store.Atomically([&] {
                p = Current(userId);
                // Chapters passed before their titles were given out still give them.
                GrantChapterTitles(p, store.Load(userId, Records::kChapters).passhighestchapter());
                Save(userId, p);
            });
            *reply.mutable_getindividuationdataresponse()->mutable_individuationdata() = std::move(p);
        } catch (const std::exception& e) {
            // Left out, the client starts with an empty profile and the record stays for whoever mends it.
            Log(std::string("login without the profile: ") + e.what());
        }
    }
};

ProfileService::ProfileService(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables,
                               std::function<std::int64_t()> clock, const std::string& wordList,
                               const std::string& font)
    : impl_(std::make_shared<Impl>(
          Impl{store, std::move(tables), std::move(clock), std::make_unique<GameFont>(font)})) {
    if (!impl_->font->Error().empty()) Log("renames are refused: " + impl_->font->Error());
    if (!cfg::Rules::ProfanityFilter::Words().empty() || wordList.empty()) return;
    std::ifstream in(wordList, std::ios::binary);
    if (!in) {
        Log("no name word list at " + wordList + ": names are not filtered");
        return;
    }
    const std::string words((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    cfg::Rules::ProfanityFilter::Init(words);
}

std::vector<Route> ProfileService::Routes() {
    auto i = impl_;
    namespace E = Oru::Endpoints;
    return {
        {E::kIndividuationRename, [i](ServiceCall& c) { i->Rename(c); }},
        {E::kIndividuationReplaceHeadPortrait, [i](ServiceCall& c) { i->ReplacePortrait(c); }},
        {E::kIndividuationReplaceHeadFrame, [i](ServiceCall& c) { i->ReplaceFrame(c); }},
        {E::kIndividuationReplaceNickName, [i](ServiceCall& c) { i->ReplaceNickName(c); }},
        {E::kIndividuationEnterNewDay, [i](ServiceCall& c) { i->NewDay(c); }},
        {E::kIndividuationNickNamePastDue, [i](ServiceCall& c) { i->TitlesPastDue(c); }},
        {E::kIndividuationHeadFramePastDue, [i](ServiceCall& c) { i->FramesPastDue(c); }},
    };
}

void ProfileService::FillLogin(const Player& player, ::Server::ServerMessage& reply) {
    impl_->FillLogin(player.userId, reply);
}

void ProfileService::Observe(ServiceCall& call) {
    impl_->Observe(call);
}

}  // namespace PlayServer::Services

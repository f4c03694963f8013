/*
 * Backs the helpers that screens call for toasts, number texts, quality colours, sprites, buttons
 * and unlock tests, and opens the notice and agreement texts. What has to outlive a call sits in
 * one Flags object reached through F(), which an engine reset hook returns to its defaults. Toast
 * queueing, sprite loads and text fetches finish after the caller has gone on, so they hold their
 * own copies of what they need, and the sprite loads test their image again on arrival. The three
 * unlock tests share one table lookup, and InstallLinks hands the notice and agreement functions
 * to the framework screens.
 */
#include "App/Runtime/Common/StaticHelper.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "Oru/Core/Extensions/ColorExtension.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Vell/Async/Waits.h"
#include "Vell/Lang/MathRound.h"
#include "Vell/Lang/NumberFormat.h"
#include "Vell/Platform/Screen.h"

#include "App/Runtime/Common/WXReport.h"
#include "Oru/App/Api/NoticeLinks.h"
#include "Oru/App/Api/VersionApi.h"
#include "Oru/App/Native/PluginBridgeService.h"
#include "Oru/App/Stats/StatsService.h"
#include "Oru/App/Stats/TrackEvent.h"
#include "Oru/App/Views/EntryViews.h"
#include "Oru/App/Views/UIManagerExtension.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Assets/TextAsset.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Common {
namespace {

using Oru::App::PluginBridgeService;
using Oru::Core::Manager::ResManager;
using Oru::Core::UI::UIManager;
namespace Views = Oru::App::Views;

// State kept between calls. qualityColors stays empty until the first GetColorByQuality, and
// toastLoopRunning is true from the first queued text until ToastLoop has drained the queue.
struct Flags {
    bool canPay = false;
    bool auditPassed = false;
    bool freeAd = false;
    std::deque<std::string> delayedToasts;
    bool toastLoopRunning = false;
    std::optional<std::map<cfg::TypeQuality, Vell::Color>> qualityColors;
};
// The object is allocated once and the hook assigns defaults into it in place, so a reference held
// across a reset, such as the one ToastLoop keeps during its waits, stays valid and then sees an
// empty queue.
Flags& F() {
    static Flags* f = [] {
        auto* p = new Flags();
        Vell::Engine::AddResetHook([p] { *p = Flags(); });
        return p;
    }();
    return *f;
}

const cfg::Tables* Tables() {
    return Oru::App::Config::ConfigManager::Tables();
}

// The screens' toast with a white background.
Oru::Core::UI::UIToastParam WhiteToast(const std::string& content) {
    Oru::Core::UI::UIToastParam p;
    p.content = content;
    p.bgColor = Vell::Color(255.0f, 255.0f, 255.0f, 255.0f);
    // The toast's default white text would not read on it.
    p.color = Vell::Color(0.0f, 0.0f, 0.0f, 1.0f);
    return p;
}

// Shows the queued texts until none is left. Heights count from the start of this run: the first
// toast is at 0.5 of the screen height, the second at 0.53, the third at 0.56.
Vell::Task<void> ToastLoop() {
    Flags& f = F();
    for (int i = 0; !f.delayedToasts.empty(); ++i) {
        Oru::Core::UI::UIToastParam p = WhiteToast(f.delayedToasts.front());
        // The entry leaves the queue before the wait, so the loop condition afterwards sees only
        // texts still to be shown.
        f.delayedToasts.pop_front();
        p.screenPoint = Vell::Vector2(
            0.5f * static_cast<float>(Vell::Screen::width()),
            (0.5f + 0.03f * static_cast<float>(i)) * static_cast<float>(Vell::Screen::height()));
        UIManager::Instance()->ShowToast(std::move(p));
        // The last toast is followed by a wait too, so a text arriving within it continues this
        // run at the next height instead of starting again at mid-screen.
        co_await Vell::Delay(0.35f);
    }
    // Nothing is awaited between the empty test and this line, so a text queued during a wait is
    // still picked up by the loop.
    f.toastLoopRunning = false;
}

std::string Digits(std::int64_t n) {
    return std::to_string(n);
}

// Indexed by distance from the last digit, so in 105 the 1 takes entry 2, 百. Four entries are
// enough because NumberToChinese splits longer numbers at 10000.
constexpr std::array<const char*, 4> kUnit = {"", "十", "百", "千"};
constexpr std::array<const char*, 10> kChineseNum = {"零", "一", "二", "三", "四",
                                                     "五", "六", "七", "八", "九"};

// A failed fetch ends in a toast, with no tracking and no ShowNoticeEvent. A successful fetch that
// carries no notice still opens the popup, with title and content left at their defaults.
Vell::Task<void> Notice() {
    auto [result, notice] =
        co_await Oru::App::Api::NoticeApi::Instance().Get(PluginBridgeService::GetChannel());
    if (!result || result->errcode() != ::Oru::ErrorCode_Success) {
        UIManager::Instance()->ShowToast(std::string("公告载入失败! "));
        co_return;
    }
    auto p = std::make_shared<Views::MessagePopupViewParam>();
    if (notice) {
        p->title = notice->title();
        p->content = notice->content();
    }
    // The click callback shares ownership of the parsed links, so they live as long as the popup's
    // parameter needs them, even after this coroutine has ended.
    auto links = std::make_shared<const Oru::App::Api::NoticeLinks>(
        Oru::App::Api::NoticeLinks::Parse(notice ? notice->hyperlinks() : std::string()));
    p->Act = [links](const std::string& span) { links->OnClick(span); };
    co_await Views::UIManagerExtension::ShowMessagePopup(UIManager::Instance(), p);
    if (auto stats = Oru::App::Stats::StatsService::Instance(); stats.IsAlive())
        stats->Track(Oru::App::Stats::TrackEvent::GameNotice, nullptr);
    Oru::Core::EventSystems::TypeEventSystem::Global().Send(ShowNoticeEvent{});
}

// Common path of the two agreements. The failure text is moved into the callback, which may run
// after the caller has returned; a null info is the sign of a failed fetch.
void Agreement(::Oru::AgreementType type, std::string failure) {
    Oru::App::Api::AgreementApi::Instance().Get(
        PluginBridgeService::GetChannel(), type,
        [failure = std::move(failure)](std::shared_ptr<const ::Oru::AgreementInfo> info) {
            if (!info) {
                UIManager::Instance()->ShowToast(failure);
                return;
            }
            auto p = std::make_shared<Views::MessageDrawerViewParam>();
            p->title = info->title();
            p->content = info->content();
            Views::UIManagerExtension::ShowMessageDrawer(UIManager::Instance(), p).Forget();
        });
}

}  // namespace

// This and the two switches below return a reference into Flags, so callers read and write the
// shared value directly, and an engine reset sets it back to false.
bool& StaticHelper::IsCanPay() {
    return F().canPay;
}
bool& StaticHelper::IsAuditPassed() {
    return F().auditPassed;
}
bool& StaticHelper::BFreeAD() {
    return F().freeAd;
}

void StaticHelper::ShowToast(const std::string& content) {
    UIManager::Instance()->ShowToast(WhiteToast(content));
}

// startHeight is a fraction of the screen height. With 0.5 the texts land at 0.5, 0.55 and 0.6,
// and the fourth is back at 0.5.
void StaticHelper::ShowToastDelayOneByOne(const std::vector<std::string>& list, float startHeight) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        Oru::Core::UI::UIToastParam p = WhiteToast(list[i]);
        p.screenPoint = Vell::Vector2(
            0.5f * static_cast<float>(Vell::Screen::width()),
            (startHeight + 0.05f * static_cast<float>(i % 3)) * static_cast<float>(Vell::Screen::height()));
        UIManager::Instance()->ShowToast(std::move(p));
    }
}

void StaticHelper::ShowToastDelayOneByOne(std::string content) {
    Flags& f = F();
    f.delayedToasts.push_back(std::move(content));
    // The queue is already empty while the loop waits after its last toast, so the size alone
    // would not reveal a running loop; the flag prevents a second one.
    if (f.delayedToasts.size() > 1 || f.toastLoopRunning) return;
    f.toastLoopRunning = true;
    ToastLoop().Forget();
}

// Shortens with integer arithmetic only, so large values lose nothing to floating point.
// Everything up to 10000, negatives included, is written in full. The unit limits are exclusive:
// exactly 100000000 still reads 10000万, and 亿 starts just above it.
std::string StaticHelper::LongFormat(std::int64_t num, bool ignorePoint, bool isTwoDecimalPlaces) {
    if (num < 10001) return Digits(num);
    std::int64_t unit = 10000;
    const char* word = "万";
    if (num > 10000000000000000LL) {
        unit = 10000000000000000LL;
        word = "亿亿";
    } else if (num > 1000000000000LL) {
        unit = 1000000000000LL;
        word = "万亿";
    } else if (num > 100000000LL) {
        unit = 100000000LL;
        word = "亿";
    }
    // Hundredths of the unit, cut off rather than rounded: 12399 gives 123. Dividing the unit
    // instead of multiplying num by 100 avoids overflow.
    const std::int64_t d = num / (unit / 100);
    const std::int64_t f = d / 100;
    if (isTwoDecimalPlaces) {
        const std::int64_t g = d % 100;
        if (g == 0 || ignorePoint) return Digits(f) + word;
        // Two places are cut, not rounded, and the padding zero keeps small fractions right: 10500
        // gives d 105 and g 5, hence 1.05万 and not 1.5万.
        return Digits(f) + "." + (g < 10 ? "0" : "") + Digits(g) + word;
    }
    std::int64_t g = (d / 10) % 10;
    // One place is rounded by the hundredths digit: 12950 gives d 129, so 2 becomes 3 and the text
    // is 1.3万. A 9 carries into the whole part, as 19950 becomes 2万, and this happens even with
    // ignorePoint.
    if (d % 10 >= 5) {
        if (g == 9) return Digits(f + 1) + word;
        ++g;
    }
    if (g == 0 || ignorePoint) return Digits(f) + word;
    return Digits(f) + "." + Digits(g) + word;
}

std::string StaticHelper::NumberToChinese(std::int32_t num) {
    // Callers pass chapter numbers; a negative one is as far out of range as a long one.
    if (num < 0) return "超出范围！";
    const std::string digits = std::to_string(num);
    const int n = static_cast<int>(digits.size());
    // Ten to nineteen drop the leading 一: 15 is 十五, while 25 goes through the loop below as 二十五.
    if (n == 2 && digits[0] == '1') {
        std::string out = "十";
        if (digits[1] != '0') out += kChineseNum[digits[1] - '0'];
        return out;
    }
    if (n > 8) return "超出范围！";
    // Both halves are converted by the same method. The 零 marks a low half under 1000: 10500 is
    // 一万零五百, but 12000 is 一万二千. A low half of 0 adds nothing, so 20000 is 二万.
    if (n >= 5) {
        const std::int32_t low = num % 10000;
        return NumberToChinese(num / 10000) + "万" + (low >= 1 && low <= 999 ? "零" : "") +
               NumberToChinese(low);
    }
    std::string out;
    int zeros = 0;
    for (int i = 0; i < n; ++i) {
        const int digit = digits[i] - '0';
        if (digit == 0) {
            ++zeros;
            continue;
        }
        // A zero run is written only when a later digit follows, so 1001 gives 一千零一 and the
        // trailing zeros of 1200 give none. Four digits have room for one inner run, and -4 keeps
        // the counter from becoming positive again.
        if (zeros > 0) {
            out += "零";
            zeros = -4;
        }
        out += kChineseNum[digit];
        out += kUnit[n - i - 1];
    }
    return out;
}

// From 86400 seconds on, the hours of whole days are taken out of the hour field: 90061 is 25
// hours in total, shown as 1天01:01:01, whereas 86399 is still 23:59:59.
std::string StaticHelper::SecondsToCD(std::int64_t seconds, const std::string& endStr) {
    using Vell::Lang::NumberFormat;
    const std::string m = NumberFormat::Format(seconds % 3600 / 60, "D2");
    const std::string s = NumberFormat::Format(seconds % 60, "D2");
    if (seconds < 86400) return NumberFormat::Format(seconds / 3600, "D2") + ":" + m + ":" + s + endStr;
    const std::int64_t days = seconds / 86400;
    return std::to_string(days) + "天" + NumberFormat::Format(seconds / 3600 - days * 24, "D2") + ":" + m +
           ":" + s + endStr;
}

float StaticHelper::NumberToDecimal(float a, std::int32_t point) {
    return static_cast<float>(
        Vell::Lang::Math::Round(static_cast<double>(a), point, Vell::Lang::MidpointRounding::AwayFromZero));
}

// The colours are parsed once, on first use, and kept until the engine resets. White is returned
// for a quality outside 0 to UR9 or one whose text did not parse.
Vell::Color StaticHelper::GetColorByQuality(cfg::TypeQuality quality) {
    auto& colors = F().qualityColors;
    if (!colors) {
        colors.emplace();
        for (int q = 0; q <= static_cast<int>(cfg::TypeQuality::UR9); ++q) {
            const auto parsed = Oru::Core::Extensions::ColorExtension::TryParseHtmlString(
                "#" + GetColorStrByQuality(static_cast<cfg::TypeQuality>(q)));
            if (parsed) colors->try_emplace(static_cast<cfg::TypeQuality>(q), *parsed);
        }
    }
    const auto it = colors->find(quality);
    return it == colors->end() ? Vell::Color(1.0f, 1.0f, 1.0f, 1.0f) : it->second;
}

std::string StaticHelper::GetColorStrByQuality(cfg::TypeQuality quality) {
    switch (quality) {
        case cfg::TypeQuality::N:
            return "7FDA40";
        case cfg::TypeQuality::R:
            return "3A96FF";
        case cfg::TypeQuality::SR:
            return "C639EF";
        case cfg::TypeQuality::SSR:
            return "FF8B2D";
        // Every quality other than the four above shares this colour.
        default:
            return "E53734";
    }
}

void StaticHelper::SetImageSpriteByRes(const Vell::Ref<Vell::Image>& image, const std::string& atlasName,
                                       const std::string& resName) {
    if (!image.IsAlive() || atlasName.empty() || resName.empty()) return;
    // The callback holds its own reference to the image and tests it again, because the image may
    // have been destroyed while the sprite was loading.
    ResManager::LoadSpriteAsync(atlasName, resName, [image](Vell::Ref<Vell::Sprite> sprite) {
        if (image.IsAlive() && sprite.IsAlive()) image->sprite(sprite);
    });
}

// callBack may be empty. It runs only after the sprite has been set, so callers cannot use it to
// learn that a load was skipped or failed.
void StaticHelper::SetImageSpriteByRes(const Vell::Ref<Vell::Image>& image, const std::string& resName,
                                       std::function<void(const Vell::Ref<Vell::Image>&)> callBack) {
    if (!image.IsAlive() || resName.empty()) return;
    ResManager::LoadAssetAsync<Vell::Sprite>(
        resName, [image, callBack = std::move(callBack)](Vell::Ref<Vell::Sprite> sprite) {
            if (!image.IsAlive() || !sprite.IsAlive()) return;
            image->sprite(sprite);
            if (callBack) callBack(image);
        });
}

// The parameters are taken by value because the coroutine keeps using them after the wait, when
// references to the caller's strings could dangle.
Vell::Task<void> StaticHelper::SetImageSpriteByResAsync(Vell::Ref<Vell::Image> image, std::string atlasName,
                                                        std::string resName) {
    if (!image.IsAlive() || atlasName.empty() || resName.empty()) co_return;
    Vell::Ref<Vell::Sprite> sprite = co_await ResManager::LoadSpriteAsync(atlasName, resName);
    if (image.IsAlive() && sprite.IsAlive()) image->sprite(sprite);
}

void StaticHelper::BtnAddlistener(const Vell::Ref<Vell::Button>& button, std::function<void()> action) {
    if (!button.IsAlive()) return;
    BtnAddlistener(&button->onClick, std::move(action));
}

void StaticHelper::BtnAddlistener(Vell::ListenerList<>* clickEvent, std::function<void()> action) {
    if (clickEvent == nullptr) return;
    // Clearing first keeps a button that is bound repeatedly, such as one in a reused cell, from
    // running several actions per click. It also drops listeners that other code added to this
    // event.
    clickEvent->RemoveAllListeners();
    clickEvent->AddListener(std::move(action));
}

void StaticHelper::SetTranChild(const Vell::Ref<Vell::Transform>& parent, std::int32_t ChildCount) {
    // Without a first child there is nothing to clone, so an empty parent is left as it is
    // whatever ChildCount says.
    if (!parent.IsAlive() || parent->childCount() == 0) return;
    const Vell::Ref<Vell::GameObject> first = parent->GetChild(0)->gameObject();
    while (parent->childCount() < ChildCount) Vell::GameObject::Instantiate(first, parent);
    // Children are switched in both directions, so ones hidden by an earlier, smaller count come
    // back, and a count of 0 hides them all, the template included.
    for (int i = 0; i < parent->childCount(); ++i)
        parent->GetChild(i)->gameObject()->SetActive(i < ChildCount);
}

std::optional<std::vector<const cfg::Role::AttrCfg*>> StaticHelper::AttrKeyListToAttrCfgList(
    const std::vector<cfg::Role::AttrType>* types) {
    if (types == nullptr) return std::nullopt;
    std::vector<const cfg::Role::AttrCfg*> out;
    out.reserve(types->size());
    const cfg::Tables* tables = Tables();
    for (const cfg::Role::AttrType type : *types) {
        const cfg::Role::AttrCfg* found = nullptr;
        if (tables && tables->Attr())
            for (const cfg::Role::AttrCfg* row : tables->Attr()->DataList())
                if (row->Key == type) {
                    found = row;
                    break;
                }
        // A missing row is pushed as null to keep positions aligned: entry i of the result belongs
        // to entry i of types.
        out.push_back(found);
    }
    return out;
}

bool StaticHelper::IsEnoughBySimples(std::span<const cfg::item::Simple> simples, bool) {
    if (simples.empty()) return true;
    const auto bag = ItemManager::Instance();
    // Entries are compared one by one; the amounts of repeated ids are not added up.
    for (const cfg::item::Simple& s : simples)
        if (!bag->IsEnough(s.Id, s.Num, false)) return false;
    return true;
}

// Either condition unlocks: the highest passed chapter reaching UnlockYear, or the login count
// reaching a positive UnlockDay. With UnlockYear 5 and UnlockDay 3, a player at chapter 2 with 3
// logins gets in. A missing query interface counts as 0, and an id without a row is locked.
std::pair<bool, const cfg::Chapter::MainViewLockBtnCfg*> StaticHelper::IsUnlockFunctionAndUnChapterCfg(
    std::int32_t id) {
    const cfg::Tables* tables = Tables();
    const cfg::Chapter::MainViewLockBtnCfg* row =
        tables && tables->MainViewLockBtn() ? tables->MainViewLockBtn()->GetOrDefault(id) : nullptr;
    if (row == nullptr) return {false, nullptr};
    const GameArchitecture& game = GameArchitecture::Interface();
    const auto* chapter = game.GetUtility<IChapterQueries>();
    if ((chapter ? chapter->PassHighestChapter() : 0) >= row->UnlockYear) return {true, row};
    // Zero or less means there is no login condition; without this test any login count would
    // satisfy it.
    if (row->UnlockDay <= 0) return {false, row};
    const auto* player = game.GetUtility<IPlayerQueries>();
    return {(player ? player->LoginCount() : 0) >= row->UnlockDay, row};
}

std::pair<bool, std::int32_t> StaticHelper::IsUnlockFunctionAndUnChapter(std::int32_t id) {
    const auto [unlocked, row] = IsUnlockFunctionAndUnChapterCfg(id);
    // The chapter is also returned when the function was opened by logins instead.
    return {unlocked, row ? row->UnlockYear : -1};
}

bool StaticHelper::IsUnlockFunction(std::int32_t id) {
    return IsUnlockFunctionAndUnChapterCfg(id).first;
}

void StaticHelper::ShowNotice() {
    Notice().Forget();
}

void StaticHelper::ShowUserAgreement() {
    Agreement(::Oru::AgreementType_User, "用户协议获取失败");
}

void StaticHelper::ShowPrivacyAgreement() {
    Agreement(::Oru::AgreementType_Privacy, "隐私协议获取失败");
}

void StaticHelper::ShowAntiAddictionConvention() {
    ResManager::LoadAssetAsync<Vell::TextAsset>("Convention", [](Vell::Ref<Vell::TextAsset> text) {
        if (!text.IsSet()) {
            // A failed load is only logged; the player sees no toast here, unlike with the fetched
            // agreements.
            Vell::Log::Error("The anti-addiction convention text \"Convention\" could not be loaded");
            return;
        }
        auto p = std::make_shared<Views::MessageDrawerViewParam>();
        p->title = "网络游戏行业防沉迷自律公约";
        p->content = text->text();
        Views::UIManagerExtension::ShowMessageDrawer(UIManager::Instance(), p).Forget();
    });
}

void StaticHelper::InstallLinks() {
    // The targets are static methods, so the stored pointers depend on no object's lifetime.
    Views::AgreementLinks& links = Views::AgreementLinks::Current();
    links.showUserAgreement = &ShowUserAgreement;
    links.showPrivacyAgreement = &ShowPrivacyAgreement;
    links.showNotice = &ShowNotice;
}

}  // namespace App::Runtime::Common

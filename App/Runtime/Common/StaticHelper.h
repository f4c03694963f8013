#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/CommonGainRewardItem.h"
#include "App/Runtime/Common/ItemExtend.h"
#include "Vell/Async/Task.h"
#include "Vell/Core/Transform.h"
#include "Vell/Math/Color.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Selectable.h"

namespace App::Runtime::Common {

// Sent through the game architecture after every earned ad reward.
struct SuccessWatchAdEvent {};

// The game's shared helpers: toasts, number and countdown texts, quality
// colours, sprite setters, button binding, function-unlock tests, the
// paid-content switches and the texts the entry and settings screens link to.
class StaticHelper {
public:
    // Paying allowed; written once by each game scene start.
    static bool& IsCanPay();
    // Store review passed; written once by each game scene start.
    static bool& IsAuditPassed();
    // Reward ads are granted without an ad while set; nothing sets it.
    static bool& BFreeAD();

    // A toast on a white background.
    static void ShowToast(const std::string& content);
    // One toast per text in this frame, staggered over three heights.
    static void ShowToastDelayOneByOne(const std::vector<std::string>& list, float startHeight);
    // Joins the queue that one loop shows 350 ms apart, each a little higher.
    static void ShowToastDelayOneByOne(std::string content);

    // Short number text with Chinese units (1.2万, 12.34万, 2亿亿).
    static std::string LongFormat(std::int64_t num, bool ignorePoint = false,
                                  bool isTwoDecimalPlaces = false);
    // Chinese numerals for 0 to 99999999 (105 is 一百零五).
    static std::string NumberToChinese(std::int32_t num);
    // "HH:MM:SS" plus endStr, with a day count in front from one day on.
    static std::string SecondsToCD(std::int64_t seconds, const std::string& endStr = "");
    // a rounded to point places, halves away from zero.
    static float NumberToDecimal(float a, std::int32_t point);

    static Vell::Color GetColorByQuality(cfg::TypeQuality quality);
    // Six hex digits without "#".
    static std::string GetColorStrByQuality(cfg::TypeQuality quality);

    // The sprite is set once it arrives, if image and sprite both still exist.
    static void SetImageSpriteByRes(const Vell::Ref<Vell::Image>& image, const std::string& atlasName,
                                    const std::string& resName);
    static void SetImageSpriteByRes(const Vell::Ref<Vell::Image>& image, const std::string& resName,
                                    std::function<void(const Vell::Ref<Vell::Image>&)> callBack);
    static Vell::Task<void> SetImageSpriteByResAsync(Vell::Ref<Vell::Image> image, std::string atlasName,
                                                     std::string resName);

    // The button's only click action becomes action.
    static void BtnAddlistener(const Vell::Ref<Vell::Button>& button, std::function<void()> action);
    static void BtnAddlistener(Vell::ListenerList<>* clickEvent, std::function<void()> action);
    // Exactly ChildCount active children, cloned from the first; surplus ones
    // stay, inactive.
    static void SetTranChild(const Vell::Ref<Vell::Transform>& parent, std::int32_t ChildCount);

    // One entry per type (null where the attribute table lacks it); none for
    // no list.
    static std::optional<std::vector<const cfg::Role::AttrCfg*>> AttrKeyListToAttrCfgList(
        const std::vector<cfg::Role::AttrType>* types);

    // The bag holds at least Num of every Id (true for none); isPushCheck is unused.
    static bool IsEnoughBySimples(std::span<const cfg::item::Simple> simples, bool isPushCheck = false);

    // The rules popup with this text, or with the common rule text.
    static void ShowRuleView(const std::string& ShowContent);
    static void ShowRuleView();

    static bool IsUnlockFunction(std::int32_t id);
    // With the row's unlock chapter, -1 without a row.
    static std::pair<bool, std::int32_t> IsUnlockFunctionAndUnChapter(std::int32_t id);
    static std::pair<bool, const cfg::Chapter::MainViewLockBtnCfg*> IsUnlockFunctionAndUnChapterCfg(
        std::int32_t id);

    // Reward and cost lists.
    static std::shared_ptr<ItemExtend> SimpleToItemExtend(const cfg::item::Simple& simple);
    static std::vector<std::shared_ptr<ItemExtend>> SimplesToItemExtends(
        std::span<const cfg::item::Simple> simples);
    // Always false: the client never spends by itself.
    static bool UseItemBySimples(std::span<const cfg::item::Simple> simples);
    // Equal ids merged into their first entry (shared with the input);
    // equipment is never merged.
    static std::vector<std::shared_ptr<ItemExtend>> CombineItemExtendList(
        const std::vector<std::shared_ptr<ItemExtend>>& list);
    // Higher type first, then higher quality.
    static void SortItemExtendList(std::vector<std::shared_ptr<ItemExtend>>& list);
    // The cells of a reward: Stick, Gold, equipment, then by quality.
    static std::vector<CommonGainRewardItem> CommonRewardFormat(const ::Server::CommonReward& reward);

    // The rewarded-ad flow: the ad-skip item, an ad-free card or a video;
    // compeleteAd gets whether the reward is earned.
    static Vell::Task<void> WatchRewardAd(std::function<void(bool)> compeleteAd, std::string WatchAdName);
    // True when an ad-free card took the ad's place.
    static Vell::Task<bool> WatchAd(std::function<void(bool)> compeleteAd);
    static bool WatchADByCostItem();

    // Link text to address, the first of a repeated key kept.
    static std::vector<std::pair<std::string, std::string>> FormatNoticeHyperLink(const std::string& text);

    // The notice of this channel in the message popup, its link texts opening
    // their addresses; a failed fetch shows a toast.
    static void ShowNotice();
    // The user agreement or the privacy policy in the message drawer; a
    // failed fetch shows a toast.
    static void ShowUserAgreement();
    static void ShowPrivacyAgreement();
    // The industry's anti-addiction convention (the text asset "Convention")
    // in the message drawer.
    static void ShowAntiAddictionConvention();

    // Puts the three texts behind the framework screens' links and notice button.
    static void InstallLinks();
};

}  // namespace App::Runtime::Common

/*
 * Shows promoted games in a list that scrolls by itself. The view waits for the source's data in
 * its preload, then on show clones one entry per record from a template. An entry takes the icon
 * already kept in its record or downloads it in a detached task that stores it there. A tap sends
 * a global event, which makes the list resume, and then asks the source to navigate.
 */
#include "App/Runtime/Commerce/Views/GamePushView.h"

#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/EventSystems/UnregisterOnDestroyTrigger.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Assets/Sprite.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "Vell/Platform/Http/Http.h"
#include "Vell/Platform/Image/ImageDecoder.h"
#include "Vell/UI/LayoutGroup.h"
#include "Vell/UI/RectTransform.h"

namespace Oru::App::GamePush::Runtime::UI {
namespace {

using Core::GamePushSetting;
using Core::IGamePush;

// An icon is small; anything bigger is not one, and a stalled host must not hold the entry.
constexpr std::size_t kMaxIconBytes = 2u * 1024u * 1024u;
constexpr double kIconTimeoutSeconds = 10.0;

// An empty string is blank as well, since the loop has nothing to reject.
bool IsBlank(const std::string& s) {
    for (const char c : s)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v') return false;
    return true;
}

// Runs during static initialisation; the returned true merely gives the constant a value.
[[maybe_unused]] const bool autoScrollRegistered = [] {
    Vell::ComponentRegistry::Register<AutoScrollRect>("AutoScrollRect")
        .Reference("content", &AutoScrollRect::content)
        .Reference("viewport", &AutoScrollRect::viewport)
        .Field("horizontal", &AutoScrollRect::horizontal)
        .Field("vertical", &AutoScrollRect::vertical);
    Vell::ComponentRegistry::Register<GamePushItem>("GamePushItem")
        .Reference("_icon", &GamePushItem::_icon)
        .Reference("_button", &GamePushItem::_button);
    return true;
}();

}  // namespace

ORU_REGISTER_COMPONENT(GamePushViewController);
ORU_REGISTER_VIEW(GamePushView);

void AutoScrollRect::Update() {
    if (!_autoMove) return;
    const float dt = Vell::Time::deltaTime;
    // The pause: time adds up until it reaches _delay, and the list does not move in these frames.
    if (_curRunTime < _delay) {
        _curRunTime += dt;
        return;
    }
    const float position = verticalNormalizedPosition();
    // Reaching an end restarts the pause and turns the direction, but this frame still takes its
    // step below. At speed 0.15 and 1/60 s the step is 0.0025, so a list at 1 goes to 0.9975, out
    // of the end band, before it pauses.
    if (position > 0.999f) {
        _curRunTime = 0.0f;
        _curValue = -1;
    } else if (position < 0.001f) {
        _curRunTime = 0.0f;
        _curValue = 1;
    }
    const Vell::Ref<GamePushSetting> setting = GamePushSetting::Instance();
    const float speed = setting.IsSet() ? setting->scrollSpeed : 0.15f;
    // The position is normalised, so the speed is in list lengths per second: at 0.15 a full run
    // takes about 6.7 seconds, however many entries there are.
    verticalNormalizedPosition(position + dt * static_cast<float>(_curValue) * speed);
}

void AutoScrollRect::OnBeginDrag(Vell::PointerEventData& e) {
    Vell::ScrollRect::OnBeginDrag(e);
    // Stops Update from pulling against the finger while the drag lasts; OnEndDrag starts it
    // again.
    _autoMove = false;
    _curRunTime = 0.0f;
}

void AutoScrollRect::OnEndDrag(Vell::PointerEventData& e) {
    Vell::ScrollRect::OnEndDrag(e);
    Resume();
}

void AutoScrollRect::Resume() {
    _autoMove = true;
    // Clearing the time makes the full _delay pass before the list moves. The direction is kept,
    // so it goes on the way it was heading.
    _curRunTime = 0.0f;
}

void GamePushItem::Start() {
    if (!_button.IsAlive()) return;
    // Dropping earlier listeners first keeps one tap from being handled twice.
    _button->onClick.RemoveAllListeners();
    // The button sits in the entry's own tree and goes with it.
    _button->onClick.AddListener([this] { OnClickIcon(); });
}

void GamePushItem::SetData(std::shared_ptr<Core::GamePushData> data) {
    if (!data) return;
    if (data->texture.IsSet())
        ShowTexture(data->texture);
    else
        Download(data).Forget();
    // Filled without waiting for the icon, so a tap leads somewhere while the download still runs
    // or after it failed.
    if (!_navigationData) _navigationData.emplace();
    _navigationData->appid = data->appid;
    _navigationData->path = data->page;
}

void GamePushItem::OnClickIcon() {
    // Sent even when the entry has no navigation data yet, so that the list resumes after any tap.
    Oru::Core::EventSystems::TypeEventSystem::Global().Send(Core::GamePushItemClickedEvent{});
    if (_navigationData) IGamePush::Current().NavigateToMiniProgram(*_navigationData);
}

void GamePushItem::ShowTexture(const Vell::Ref<Vell::Texture2D>& texture) {
    if (!_icon.IsAlive() || !texture.IsSet()) return;
    auto sprite = Vell::MakeRef<Vell::Sprite>();
    sprite->texture = texture;
    // The rectangle is in pixels and covers the whole texture.
    sprite->textureRect =
        Vell::Rect(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    _icon->sprite(std::move(sprite));
}

// The record is shared by value, which keeps it alive through the request even if the list lets it
// go. Each failure ends here with the texture unset, so a later SetData for the same record tries
// again.
Vell::Task<void> GamePushItem::Download(std::shared_ptr<Core::GamePushData> data) {
    if (IsBlank(data->resUrl)) co_return;
    const Vell::Ref<GamePushSetting> setting = GamePushSetting::Instance();
    if (!setting.IsSet() || !setting->IsAllowedResUrl(data->resUrl)) {
        Vell::Log::Warning("GamePushItem: icon address refused (https from the promotion hosts only)");
        co_return;
    }
    const Vell::Ref<GamePushItem> self(std::static_pointer_cast<GamePushItem>(shared_from_this()));
    Vell::HttpRequest request;
    request.url = data->resUrl;
    request.connectTimeout = kIconTimeoutSeconds;
    request.timeout = kIconTimeoutSeconds;
    Vell::Task<Vell::HttpResponse> send = Vell::Http::SendAsync(std::move(request));
    const Vell::HttpResponse response = co_await send;
    if (!response.IsSuccess()) {
        Vell::Log::Error(response.error);
        co_return;
    }
    // Tested before decoding, so an oversized body is not unpacked. The limit is 2097152 bytes,
    // and a body of exactly that size passes.
    if (response.body.size() > kMaxIconBytes) {
        Vell::Log::Error("GamePushItem: icon larger than " + std::to_string(kMaxIconBytes) +
                         " bytes refused");
        co_return;
    }
    Vell::Ref<Vell::Texture2D> texture;
    // Decoding throws on data that is no image. The task is detached, so the failure is logged
    // here instead of travelling on.
    try {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(response.body.data());
        texture = Vell::Texture2D::FromPixels(
            Vell::ImageDecoder::Decode(std::span<const std::uint8_t>(bytes, response.body.size())));
    } catch (const Vell::Exception& e) {
        Vell::Log::Error(std::string("GamePushItem: icon unreadable: ") + e.what());
        co_return;
    }
    // Stored before the entry is checked: if the entry was destroyed during the request, the
    // record still keeps the icon for the next one that shows it.
    data->texture = texture;
    if (self.IsAlive()) self->ShowTexture(texture);
}

Vell::Task<void> GamePushView::OnPreload() {
    // Waiting here gives the source time to have its list ready before OnShow asks for it.
    Vell::Task<void> pull = IGamePush::Current().PullData();
    co_await pull;
}

void GamePushView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("Could not found GamePushViewController");
        return;
    }
    if (c->btnClose.IsAlive()) {
        c->btnClose->onClick.RemoveAllListeners();
        c->btnClose->onClick.AddListener(Oru::Core::UI::BindWeak(this, [](GamePushView& v) { v.Close(); }));
    }
    Oru::Core::EventSystems::IUnregisterExtension::UnregisterWhenGameObjectDestroyed(
        Oru::Core::EventSystems::TypeEventSystem::Global().Register<Core::GamePushItemClickedEvent>(
            [scroll = c->scrollRect](const Core::GamePushItemClickedEvent&) {
                if (scroll.IsAlive()) scroll->Resume();
            }),
        c->gameObject());
}

void GamePushView::OnShow() {
    UIView::OnShow();
    RefreshList();
}

void GamePushView::OnDestroy() {
    UIView::OnDestroy();
    IGamePush::Current().ClearRes();
}

void GamePushView::RefreshList() {
    const auto& c = controller();
    if (!c.IsAlive() || !c->content.IsAlive() || !c->item.IsAlive()) return;
    const std::optional<Core::GamePushList> list = IGamePush::Current().GetData();
    // No list at all leaves the screen as it is, while an empty list goes on to the scroll and
    // layout steps.
    if (!list) return;
    for (const std::shared_ptr<Core::GamePushData>& data : *list) {
        const Vell::Ref<GamePushItem> entry = Vell::Instantiate(c->item, c->content);
        entry->transform()->localPosition(Vell::Vector3::zero());
        // Position and scale are set explicitly, so the clone does not keep what the template or
        // the new parent gave it.
        entry->transform()->localScale(Vell::Vector3::one());
        entry->gameObject()->SetActive(true);
        entry->SetData(data);
    }
    // 1 is the end at which Update turns the direction to -1, so the list starts there and runs
    // towards 0.
    if (c->scrollRect.IsAlive()) c->scrollRect->verticalNormalizedPosition(1.0f);
    if (const auto rect = c->content.As<Vell::RectTransform>(); rect.IsAlive())
        Vell::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

}  // namespace Oru::App::GamePush::Runtime::UI

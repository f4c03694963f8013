/*
 * Builds the puzzle's whole scene in code: a canvas, a switched-off level template and a first
 * copy of it under the LevelMgr. Register stores Build under the scene name, and Open loads that
 * scene. BuildLevel makes the actors, the pieces meant for them, the buttons and the panels, and
 * joins them by assigning references directly. Small helpers create nodes and pictures, and the
 * animators get controllers parsed from the JSON text near the top. Node names and creation order
 * matter, since buttons are found by name and later siblings are drawn over earlier ones.
 */
#include "App/MiniGame/PuzzleScene.h"

#include <algorithm>
#include <map>

#include <string>
#include <vector>

#include "App/MiniGame/FaHaiBehaviour.h"
#include "App/MiniGame/FireBehaviour.h"
#include "App/MiniGame/Item.h"
#include "App/MiniGame/MiniGameLevel.h"
#include "App/MiniGame/PowuSuccessPanel.h"
#include "App/MiniGame/PowuTipsPanel.h"
#include "App/MiniGame/RainBehaviour.h"
#include "App/MiniGame/RoleBehaviour.h"
#include "App/MiniGame/SnakeBehaviour.h"
#include "App/MiniGame/StateHooks.h"
#include "App/MiniGame/WallBehaviour.h"
#include "App/MiniGame/WeakRef.h"
#include "Oru/App/Startup/Loader.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Vell/Anim/AnimatorController.h"
#include "Vell/Core/Scene.h"
#include "Vell/UI/Canvas.h"
#include "Vell/UI/CanvasScaler.h"
#include "Vell/UI/GraphicRaycaster.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace Pinewick::Game {

namespace {

using Vell::GameObject;
using Vell::Ref;
using Vell::Vector2;

// The actors' state machines. Their transitions carry the story from one
// accepted piece to the next; the hooks run the scripted reactions.
constexpr std::string_view kFaHaiMachine = R"({
  "parameters": [{"name": "die", "type": "Bool"}, {"name": "outu", "type": "Bool"}],
  "layers": [{"name": "Base", "defaultState": "default",
    "states": [{"name": "default", "loop": true}, {"name": "die", "loop": true},
               {"name": "outu", "behaviours": ["FaHaiSMB"]}],
    "transitions": [{"from": "default", "to": "die", "conditions": [{"parameter": "die", "mode": "If"}]},
                    {"to": "outu", "conditions": [{"parameter": "outu", "mode": "If"}]}]}]})";

// Two layers run side by side, so spreading does not interrupt burning. Setting come plays that
// state for its one second, then exitTime 1 moves on to continue by itself. No transition leads
// into explosion, so it has to be played by name.
constexpr std::string_view kFireMachine = R"({
  "parameters": [{"name": "come", "type": "Bool"}, {"name": "diffuse", "type": "Bool"}],
  "layers": [{"name": "Base", "defaultState": "default",
    "states": [{"name": "default", "loop": true}, {"name": "come", "length": 1},
               {"name": "continue", "loop": true}, {"name": "explosion", "loop": true}],
    "transitions": [{"from": "default", "to": "come", "conditions": [{"parameter": "come", "mode": "If"}]},
                    {"from": "come", "to": "continue", "exitTime": 1}]},
   {"name": "Spread", "defaultState": "default",
    "states": [{"name": "default", "loop": true}, {"name": "diffuse", "loop": true, "behaviours": ["FireSMB"]}],
    "transitions": [{"from": "default", "to": "diffuse",
                     "conditions": [{"parameter": "diffuse", "mode": "If"}]}]}]})";

// Through its transitions Body advances strictly in order: normal, Injury, grass, bengdai. A grass
// parameter set while still in normal has no effect until Injury is reached. Life and Form are
// separate layers, so dying or changing leaves the Body state alone. No transition leads into
// change; once played by name it runs 0.5 s, passes to xiaoqing, and from there finally can
// follow.
constexpr std::string_view kRoleMachine = R"({
  "parameters": [{"name": "Injury", "type": "Bool"}, {"name": "grass", "type": "Bool"},
                 {"name": "bengdai", "type": "Bool"}, {"name": "die", "type": "Bool"},
                 {"name": "finally", "type": "Bool"}],
  "layers": [{"name": "Body", "defaultState": "normal",
    "states": [{"name": "normal", "loop": true}, {"name": "Injury", "loop": true},
               {"name": "grass", "loop": true}, {"name": "bengdai", "loop": true}],
    "transitions": [{"from": "normal", "to": "Injury", "conditions": [{"parameter": "Injury", "mode": "If"}]},
                    {"from": "Injury", "to": "grass", "conditions": [{"parameter": "grass", "mode": "If"}]},
                    {"from": "grass", "to": "bengdai", "conditions": [{"parameter": "bengdai", "mode": "If"}]}]},
   {"name": "Life", "defaultState": "normal",
    "states": [{"name": "normal", "loop": true}, {"name": "die", "loop": true}],
    "transitions": [{"from": "normal", "to": "die", "conditions": [{"parameter": "die", "mode": "If"}]}]},
   {"name": "Form", "defaultState": "default",
    "states": [{"name": "default", "loop": true}, {"name": "change", "length": 0.5},
               {"name": "xiaoqing", "loop": true, "behaviours": ["RoleSMB"]},
               {"name": "finally", "loop": true, "behaviours": ["RoleSMB"]}],
    "transitions": [{"from": "change", "to": "xiaoqing", "exitTime": 1},
                    {"from": "xiaoqing", "to": "finally",
                     "conditions": [{"parameter": "finally", "mode": "If"}]}]}]})";

// Only Move follows from a parameter. Idle lasts two seconds and then hands over to knock, but no
// transition leads into Idle, Run or done, which have to be played by name. Renaming one of them
// means changing the code that plays it as well.
constexpr std::string_view kSnakeMachine = R"({
  "parameters": [{"name": "start", "type": "Bool"}],
  "layers": [{"name": "Base", "defaultState": "default",
    "states": [{"name": "default", "loop": true}, {"name": "Move", "loop": true, "behaviours": ["SnakeSMB"]},
               {"name": "Idle", "length": 2}, {"name": "knock", "loop": true, "behaviours": ["SnakeSMB"]},
               {"name": "Run", "loop": true}, {"name": "done", "loop": true}],
    "transitions": [{"from": "default", "to": "Move", "conditions": [{"parameter": "start", "mode": "If"}]},
                    {"from": "Idle", "to": "knock", "exitTime": 1}]}]})";

// Neither layer has transitions, so states change only when played by name. Keeping Board apart
// from Wall lets the board reach done while the wall stays in bigDong.
constexpr std::string_view kWallMachine = R"({
  "parameters": [{"name": "knock", "type": "Bool"}],
  "layers": [{"name": "Wall", "defaultState": "Idle",
    "states": [{"name": "Idle", "loop": true}, {"name": "bigDong", "loop": true, "behaviours": ["WallSMB"]}]},
   {"name": "Board", "defaultState": "default",
    "states": [{"name": "default", "loop": true}, {"name": "done", "loop": true, "behaviours": ["WallSMB"]}]}]})";

// This machine and the two below have no parameters or transitions: each stays in default until
// its other state is played by name.
constexpr std::string_view kWaterMachine = R"({"layers": [{"name": "Base", "defaultState": "default",
  "states": [{"name": "default", "loop": true}, {"name": "water", "loop": true}]}]})";
constexpr std::string_view kRainMachine = R"({"layers": [{"name": "Base", "defaultState": "default",
  "states": [{"name": "default", "loop": true}, {"name": "appear", "loop": true, "behaviours": ["RainSMB"]}]}]})";
constexpr std::string_view kNewspaperMachine = R"({"layers": [{"name": "Base", "defaultState": "default",
  "states": [{"name": "default", "loop": true}, {"name": "Move", "loop": true}]}]})";

// FromJson takes bytes rather than text, so the characters are first copied into a temporary
// vector.
Ref<Vell::AnimatorController> Machine(std::string_view json, std::string_view name) {
    return Vell::AnimatorController::FromJson(std::vector<std::uint8_t>(json.begin(), json.end()), name);
}

// Relies on the object having been created with a RectTransform, as Node does for each object
// passed in here.
Ref<Vell::RectTransform> Rt(const Ref<GameObject>& g) {
    return g->transform().As<Vell::RectTransform>();
}

// An unset parent leaves the new object without one. SetParent is told not to keep the world
// position, and size and position are written after it, so both are read in the new parent's
// space.
Ref<GameObject> Node(const std::string& name, const Ref<GameObject>& parent, Vector2 position, Vector2 size) {
    Ref<GameObject> g = GameObject::Create<Vell::RectTransform>(name);
    if (parent.IsSet()) g->transform()->SetParent(parent->transform(), false);
    Ref<Vell::RectTransform> rt = Rt(g);
    rt->sizeDelta(size);
    rt->anchoredPosition(position);
    return g;
}

// Returns the Image rather than its object, so that callers can store it in a behaviour's field or
// go on through gameObject().
Ref<Vell::Image> Picture(const std::string& name, const Ref<GameObject>& parent, Vector2 position,
                         Vector2 size, Vell::Color color) {
    Ref<GameObject> g = Node(name, parent, position, size);
    Ref<Vell::Image> image = g->AddComponent<Vell::Image>();
    image->color(color);
    return image;
}

// Placeholder art: flat colours, see-through where the story fades a picture in.
Vell::Color Rgba(float r, float g, float b, float a = 1.0f) {
    return Vell::Color(r, g, b, a);
}

Ref<Vell::UI::Text> Label(const Ref<GameObject>& on, const std::string& words, Vector2 size, int fontSize) {
    Ref<Vell::UI::Text> label = Node("Label", on, {0.0f, 0.0f}, size)->AddComponent<Vell::UI::Text>();
    label->text(words);
    label->fontSize = fontSize;
    label->alignment = Vell::TextAnchor::MiddleCenter;
    label->color(Rgba(0.1f, 0.1f, 0.12f));
    // The words take no raycasts, so a press on them reaches the picture underneath.
    label->raycastTarget = false;
    return label;
}

// What each placeholder button says it does.
std::string ButtonWords(const std::string& name) {
    static const std::map<std::string, std::string> words = {
        {"Btn_Close", "关闭"}, {"Btn_Reset", "重玩"}, {"Btn_Tips", "提示"},   {"Btn_Back", "返回"},
        {"Btn_Win", "继续"},   {"Btn_Tip", "提示"},   {"Btn_Answer", "答案"}, {"Btn_Leave", "离开"}};
    const auto it = words.find(name);
    // An unknown name gives empty words: the button still appears, only without a caption. A new
    // button therefore needs an entry in the map.
    return it == words.end() ? std::string() : it->second;
}

// The text size follows the button's height up to a limit of 40: a height of 80 gives 80 * 0.45 =
// 36, while 90 gives 40.5, which is held to 40. The button comes back without a listener; the
// caller, or a component that finds it by name, has to add one.
Ref<Vell::Button> MakeButton(const std::string& name, const Ref<GameObject>& parent, Vector2 position,
                             Vector2 size) {
    Ref<Vell::Image> image = Picture(name, parent, position, size, Rgba(0.85f, 0.62f, 0.25f));
    Label(image->gameObject(), ButtonWords(name), size, static_cast<int>(std::min(size.y * 0.45f, 40.0f)));
    return image->gameObject()->AddComponent<Vell::Button>();
}

Ref<Vell::Animator> Animate(const Ref<GameObject>& g, std::string_view machine, std::string_view name) {
    Ref<Vell::Animator> animator = g->AddComponent<Vell::Animator>();
    animator->runtimeAnimatorController(Machine(machine, name));
    return animator;
}

Ref<Vell::AudioClip> Clip(std::string name, float seconds = 1.0f) {
    return Vell::MakeRef<Vell::AudioClip>(std::move(name), seconds);
}

// Dims the full 2048 x 1152 level and lays a smaller card on top. The card's name, Image_bg, is
// what BuildLevel searches for, without checking the result, so the two must change together.
Ref<Vell::GameObject> Panel(const std::string& name, const Ref<GameObject>& level) {
    Ref<GameObject> panel = Node(name, level, {0.0f, 0.0f}, {2048.0f, 1152.0f});
    panel->AddComponent<Vell::Image>()->color(Rgba(0.0f, 0.0f, 0.0f, 0.6f));
    Picture("Image_bg", panel, {0.0f, 0.0f}, {900.0f, 560.0f}, Rgba(0.96f, 0.90f, 0.78f));
    return panel;
}

// Slots stand 160 apart and are 140 wide, which leaves gaps of 20: index 0 is centred at x = -880
// and index 10 at -880 + 1600 = 720. The event name becomes the item's tarAnimParm and also names
// and labels the picture.
void AddPiece(const Ref<GameObject>& slots, int index, const std::string& eventName,
              std::vector<Ref<GameObject>> targets) {
    Ref<GameObject> slot = Node("Slot_" + std::to_string(index), slots,
                                {-880.0f + 160.0f * static_cast<float>(index), 0.0f}, {140.0f, 140.0f});
    // Red grows with the index so that neighbours differ a little: 0.30 at index 0 and 0.30 + 0.60
    // = 0.90 at index 10. From index 12 on it would pass 1.
    Ref<Vell::Image> picture = Picture("Item_" + eventName, slot, {0.0f, 0.0f}, {120.0f, 120.0f},
                                       Rgba(0.30f + 0.06f * static_cast<float>(index), 0.55f, 0.85f));
    Ref<Item> item = picture->gameObject()->AddComponent<Item>();
    item->tarAnimParm = eventName;
    // Placeholder pictures look alike: each piece is labelled with what it does.
    Label(picture->gameObject(), eventName, {150.0f, 60.0f}, 34);
    for (const Ref<GameObject>& t : targets) {
        // Both arrays are filled in step, so one index means the same target in each.
        // tarAnimatorArray receives the object itself, not its Animator.
        item->mTargetPosArray.push_back(Rt(t));
        item->tarAnimatorArray.push_back(t);
    }
}

// The level as the template holds it; the manager's first level is a copy.
Ref<GameObject> BuildLevel(const Ref<GameObject>& parent) {
    Ref<GameObject> level = Node("Level", parent, {0.0f, 0.0f}, {2048.0f, 1152.0f});
    Ref<MiniGameLevel> game = level->AddComponent<MiniGameLevel>();
    game->audioSource = level->AddComponent<Vell::AudioSource>();
    // Each audio source built in this function has playOnAwake off, so that activating an object
    // makes no sound by itself and a behaviour decides when to play.
    game->audioSource->playOnAwake = false;
    game->audios = {Clip("puzzle_start", 2.0f), Clip("puzzle_right", 0.5f)};

    Ref<Vell::Image> bg = Picture("Bg", level, {0.0f, 0.0f}, {2048.0f, 1152.0f}, Rgba(0.55f, 0.75f, 0.60f));
    Ref<GameObject> pic = bg->gameObject();
    // The actors hang from this picture and move with it. The bar, the buttons and the panels hang
    // from the level instead, so they keep their place when the picture is shifted.
    game->bgScrollRectRTs = Rt(pic);

    // Fire.
    Ref<GameObject> fireObj =
        Picture("Fire", pic, {-620.0f, 120.0f}, {220.0f, 260.0f}, Rgba(0.93f, 0.40f, 0.15f))->gameObject();
    // Kept in a local because the wall and the snake are given the same animator further down.
    Ref<Vell::Animator> fireAnim = Animate(fireObj, kFireMachine, "Fire");
    Ref<FireBehaviour> fire = fireObj->AddComponent<FireBehaviour>();
    fire->fireAnimtor = fireAnim;
    fire->fireAudioSouce = fireObj->AddComponent<Vell::AudioSource>();
    fire->fireAudioSouce->playOnAwake = false;
    fire->fireAudioSouce->clip = Clip("fire_burn", 2.0f);

    // Wall with its hole, board, smoke and hammer; water, rain and the newspaper beside it.
    Ref<GameObject> wallObj =
        Picture("Wall", pic, {900.0f, 160.0f}, {240.0f, 420.0f}, Rgba(0.62f, 0.58f, 0.52f))->gameObject();
    Ref<WallBehaviour> wall = wallObj->AddComponent<WallBehaviour>();
    wall->wallAnimator = Animate(wallObj, kWallMachine, "Wall");
    wall->audioSource = wallObj->AddComponent<Vell::AudioSource>();
    wall->audioSource->playOnAwake = false;
    wall->dongImg =
        Picture("Dong", wallObj, {18.0f, -2.0f}, {120.0f, 120.0f}, Rgba(0.15f, 0.12f, 0.10f, 0.0f));
    wall->dongAudioSource = wall->dongImg->gameObject()->AddComponent<Vell::AudioSource>();
    wall->dongAudioSource->playOnAwake = false;
    // The sprites carry nothing but names, wall_hole_1 to wall_hole_3, stored in that order.
    for (int i = 0; i < 3; ++i) {
        Ref<Vell::Sprite> s = Vell::MakeRef<Vell::Sprite>();
        s->name("wall_hole_" + std::to_string(i + 1));
        wall->dongSpArray.push_back(s);
    }
    // The board shares the hole's offset of (18, -2) and is 150 across against the hole's 120, so
    // it covers the hole completely once it is visible.
    wall->mubanImg =
        Picture("Muban", wallObj, {18.0f, -2.0f}, {150.0f, 150.0f}, Rgba(0.70f, 0.50f, 0.28f, 0.0f));
    wall->yanwuImg =
        Picture("Yanwu", wallObj, {0.0f, 200.0f}, {260.0f, 120.0f}, Rgba(0.85f, 0.85f, 0.85f, 0.0f));
    wall->chuiImg = Picture("Chui", wallObj, {-150.0f, 40.0f}, {60.0f, 160.0f}, Rgba(0.40f, 0.30f, 0.20f));
    // The hammer is hidden by switching its object off, unlike the hole, board and smoke, which
    // stay active but are drawn with alpha 0.
    wall->chuiImg->gameObject()->SetActive(false);
    wall->windClip = Clip("wind", 3.0f);
    wall->knockClip = Clip("knock", 0.4f);

    Ref<GameObject> waterObj =
        Picture("Water", pic, {700.0f, -360.0f}, {500.0f, 120.0f}, Rgba(0.25f, 0.50f, 0.85f))->gameObject();
    // Water, rain and newspaper are children of the picture, not of the wall, yet the wall holds
    // their animators and can drive them.
    wall->waterAnimator = Animate(waterObj, kWaterMachine, "Water");
    Ref<GameObject> rainObj =
        Picture("Rain", pic, {700.0f, 420.0f}, {600.0f, 200.0f}, Rgba(0.60f, 0.70f, 0.90f, 0.5f))
            ->gameObject();
    wall->rainAnimator = Animate(rainObj, kRainMachine, "Rain");
    rainObj->AddComponent<RainBehaviour>();
    Ref<GameObject> paperObj =
        Picture("Baozhi", pic, {600.0f, 250.0f}, {140.0f, 100.0f}, Rgba(0.95f, 0.95f, 0.88f, 0.0f))
            ->gameObject();
    wall->baozhiAnimator = Animate(paperObj, kNewspaperMachine, "Baozhi");
    wall->fireAnimator = fireAnim;

    // The role and what it wears.
    Ref<GameObject> roleObj =
        Picture("Role", pic, {-120.0f, -21.0f}, {220.0f, 380.0f}, Rgba(0.95f, 0.80f, 0.65f, 0.0f))
            ->gameObject();
    // Shared like the fire's animator: the role, the fire and the snake all hold this one, so a
    // state set through one of them is seen by the others.
    Ref<Vell::Animator> roleAnim = Animate(roleObj, kRoleMachine, "Role");
    Ref<RoleBehaviour> role = roleObj->AddComponent<RoleBehaviour>();
    role->roleAnimator = roleAnim;
    role->roleRTs = Rt(roleObj);
    const Vell::Color bodyColours[3] = {Rgba(0.90f, 0.78f, 0.62f), Rgba(0.55f, 0.85f, 0.65f),
                                        Rgba(0.98f, 0.98f, 0.98f)};
    // Only body 0 starts active, and bodyArray keeps the three in this order. They take no
    // raycasts, which leaves presses to the role's own object with its button. The pictures added
    // after them, such as the cloth and the face, are drawn over them.
    for (int i = 0; i < 3; ++i) {
        Ref<Vell::Image> body =
            Picture("Body_" + std::to_string(i), roleObj, {0.0f, 0.0f}, {200.0f, 360.0f}, bodyColours[i]);
        body->raycastTarget = false;
        if (i > 0) body->gameObject()->SetActive(false);
        role->bodyArray.push_back(body->gameObject());
    }
    Picture("injury", roleObj, {30.0f, -60.0f}, {60.0f, 40.0f}, Rgba(0.80f, 0.10f, 0.10f, 0.0f));
    role->cloth =
        Picture("Cloth", roleObj, {0.0f, -40.0f}, {180.0f, 200.0f}, Rgba(0.90f, 0.30f, 0.45f, 0.0f));
    role->happyFaceImg =
        Picture("HappyFace", roleObj, {0.0f, 140.0f}, {80.0f, 80.0f}, Rgba(1.0f, 0.85f, 0.2f, 0.0f));
    role->shakeLeft =
        Picture("ShakeLeft", roleObj, {-130.0f, 80.0f}, {20.0f, 80.0f}, Rgba(0.2f, 0.2f, 0.2f))->gameObject();
    role->shakeRight =
        Picture("ShakeRight", roleObj, {130.0f, 80.0f}, {20.0f, 80.0f}, Rgba(0.2f, 0.2f, 0.2f))->gameObject();
    role->audioSource = roleObj->AddComponent<Vell::AudioSource>();
    role->audioSource->playOnAwake = false;
    role->dieClip = Clip("role_die");
    role->changeClip = Clip("role_change");
    role->winClip = Clip("role_win", 2.0f);
    role->randChatArray = {Clip("role_chat_1"), Clip("role_chat_2"), Clip("role_chat_3")};
    roleObj->AddComponent<Vell::Button>()->onClick.AddListener([roleRef = WeakRef<RoleBehaviour>(role)] {
        if (Ref<RoleBehaviour> r = roleRef.Lock(); r.IsAlive()) r->OnTouchDown();
    });
    // Possible only now, because the fire was built before the role. The fire's snake animator and
    // the role's snake head are filled in the same way once the snake exists.
    fire->roleAnimtor = roleAnim;

    // FaHai comes in with the role's change.
    Ref<GameObject> fahaiObj =
        Picture("FaHai", pic, {240.0f, 279.0f}, {200.0f, 360.0f}, Rgba(0.85f, 0.75f, 0.30f))->gameObject();
    Ref<FaHaiBehaviour> fahai = fahaiObj->AddComponent<FaHaiBehaviour>();
    fahai->fahaiAnimator = Animate(fahaiObj, kFaHaiMachine, "FaHai");
    fahai->audioSource = fahaiObj->AddComponent<Vell::AudioSource>();
    fahai->audioSource->playOnAwake = false;
    fahai->outuClip = Clip("fahai_outu");
    fahaiObj->SetActive(false);
    role->fahaiObj = fahaiObj;

    // The snake, and its head that shows in the hole. It waits inside the picture, where a
    // piece can be dropped on it; its crawl starts from beyond the picture's edge.
    Ref<GameObject> snakeObj =
        Picture("Snake", pic, {800.0f, -200.0f}, {260.0f, 90.0f}, Rgba(0.35f, 0.70f, 0.30f))->gameObject();
    Ref<SnakeBehaviour> snake = snakeObj->AddComponent<SnakeBehaviour>();
    snake->snakeAnim = Animate(snakeObj, kSnakeMachine, "Snake");
    // In these two fields body means the role's body, not the snake's: they take the role's
    // animator and RectTransform.
    snake->bodyAnim = roleAnim;
    snake->bodyRTs = Rt(roleObj);
    snake->fireAnimator = fireAnim;
    snake->snakeRTs = Rt(snakeObj);
    snake->headImg = Rt(
        Picture("Head", snakeObj, {-120.0f, 10.0f}, {60.0f, 60.0f}, Rgba(0.25f, 0.55f, 0.22f))->gameObject());
    snake->gun = Picture("Gun", snakeObj, {-150.0f, 40.0f}, {70.0f, 30.0f}, Rgba(0.2f, 0.2f, 0.25f, 0.0f));
    snake->canvasGroup = snakeObj->AddComponent<Vell::CanvasGroup>();
    snake->audioSource = snakeObj->AddComponent<Vell::AudioSource>();
    snake->audioSource->playOnAwake = false;
    snake->knockClip = Clip("snake_knock", 0.4f);
    // This head hangs from the picture and not from the snake, so it stays put while the snake
    // moves. Its position is that of the hole: the wall's (900, 160) plus the hole's offset (18,
    // -2) gives (918, 158). Moving the wall or the hole means moving this as well.
    Ref<Vell::Image> snakeHead =
        Picture("SnakeHead", pic, {918.0f, 158.0f}, {80.0f, 80.0f}, Rgba(0.25f, 0.55f, 0.22f, 0.0f));
    snakeHead->raycastTarget = false;
    snake->snakeHeadImg = snakeHead;
    snake->snakeHeadAnim = snakeHead->gameObject()->AddComponent<Vell::Animation>();
    snake->snakeHeadAnim->clip = "snake_head_out";
    role->snakeHeadImg = snakeHead;
    fire->snakeAnimtor = snake->snakeAnim;

    // The pieces, each with its targets in the order they are offered.
    Ref<GameObject> bar = Node("Bar", level, {0.0f, -500.0f}, {2048.0f, 160.0f});
    bar->AddComponent<Vell::Image>()->color(Rgba(0.30f, 0.22f, 0.16f, 0.85f));
    Ref<GameObject> slots = Node("Slots", bar, {0.0f, 0.0f}, {1900.0f, 140.0f});
    // Counts slots from left to right, so the order of these calls is the order on screen. The
    // last piece gets index 10, and its slot ends at 720 + 70 = 790, inside the row's half width
    // of 950. More pieces have to fit into what remains.
    int index = 0;
    AddPiece(slots, index++, "come", {fireObj});
    AddPiece(slots, index++, "explosion", {fireObj});
    AddPiece(slots, index++, "start", {snakeObj});
    AddPiece(slots, index++, "grass", {roleObj});
    AddPiece(slots, index++, "bengdai", {roleObj});
    AddPiece(slots, index++, "knock", {wallObj});
    AddPiece(slots, index++, "baozhi", {wallObj});
    AddPiece(slots, index++, "muban", {wallObj});
    AddPiece(slots, index++, "die", {fahaiObj, roleObj});
    AddPiece(slots, index++, "outu", {fahaiObj, roleObj});
    AddPiece(slots, index++, "finally", {roleObj});

    // Buttons and panels.
    MakeButton("Btn_Close", level, {960.0f, 510.0f}, {80.0f, 80.0f});
    MakeButton("Btn_Reset", level, {840.0f, 510.0f}, {80.0f, 80.0f});
    MakeButton("Btn_Tips", level, {720.0f, 510.0f}, {80.0f, 80.0f});
    MakeButton("Btn_Back", level, {-960.0f, 510.0f}, {80.0f, 80.0f});

    // The panels are added after the picture, the bar and the buttons, so a visible panel is drawn
    // over them and its full-size image catches presses meant for what lies beneath.
    game->resultPanel_Failed = Panel("Panel_Failed", level);
    Ref<GameObject> failedBg = game->resultPanel_Failed->transform()->Find("Image_bg")->gameObject();
    MakeButton("Btn_Reset", failedBg, {-160.0f, -180.0f}, {240.0f, 90.0f});
    MakeButton("Btn_Back", failedBg, {160.0f, -180.0f}, {240.0f, 90.0f});

    game->resultPanel_Success = Panel("Panel_Success", level);
    Ref<PowuSuccessPanel> success = game->resultPanel_Success->AddComponent<PowuSuccessPanel>();
    success->audioSource = game->resultPanel_Success->AddComponent<Vell::AudioSource>();
    // Must stay off because PowuSuccessPanel::Start plays the clip; otherwise the sound would be
    // started twice.
    success->audioSource->playOnAwake = false;
    success->audioSource->clip = Clip("puzzle_win", 3.0f);
    MakeButton("Btn_Win", game->resultPanel_Success->transform()->Find("Image_bg")->gameObject(),
               {0.0f, -180.0f}, {300.0f, 90.0f});

    game->tipsPanel = Panel("Panel_Tips", level);
    Ref<PowuTipsPanel> tips = game->tipsPanel->AddComponent<PowuTipsPanel>();
    Ref<GameObject> tipsBg = game->tipsPanel->transform()->Find("Image_bg")->gameObject();
    // Both pictures are added before the panel's buttons, so an open picture cannot cover
    // Btn_Back. The overlap is real: a picture reaches 400 to the right and 230 up, and the
    // button, 80 across and centred at (400, 250), lies over that corner.
    tips->tipsObj = Picture("Tips", game->tipsPanel, {0.0f, 0.0f}, {800.0f, 460.0f}, Rgba(0.9f, 0.95f, 1.0f))
                        ->gameObject();
    tips->answerObj =
        Picture("Answer", game->tipsPanel, {0.0f, 0.0f}, {800.0f, 460.0f}, Rgba(1.0f, 0.95f, 0.85f))
            ->gameObject();
    // The panel's buttons have to be its direct children, not the card's, because
    // PowuTipsPanel::Start looks them up by bare name from the panel's own transform.
    Ref<Vell::Button> tipButton = MakeButton("Btn_Tip", game->tipsPanel, {-180.0f, -180.0f}, {240.0f, 90.0f});
    tips->tipsAd =
        Picture("Ad", tipButton->gameObject(), {100.0f, 30.0f}, {40.0f, 40.0f}, Rgba(0.9f, 0.2f, 0.2f))
            ->gameObject();
    Ref<Vell::Button> answerButton =
        MakeButton("Btn_Answer", game->tipsPanel, {180.0f, -180.0f}, {240.0f, 90.0f});
    tips->answerAd =
        Picture("Ad", answerButton->gameObject(), {100.0f, 30.0f}, {40.0f, 40.0f}, Rgba(0.9f, 0.2f, 0.2f))
            ->gameObject();
    // The counterpart of answerAd: once PowuTipsPanel has started, exactly one of the two is
    // switched on, depending on AnswerVideoFlag.
    tips->answerOnObj = Picture("AnswerOn", answerButton->gameObject(), {-100.0f, 30.0f}, {40.0f, 40.0f},
                                Rgba(0.2f, 0.8f, 0.3f))
                            ->gameObject();
    MakeButton("Btn_Back", game->tipsPanel, {400.0f, 250.0f}, {80.0f, 80.0f});
    (void)tipsBg;
    return level;
}

}  // namespace

Vell::Ref<LevelMgr> PuzzleScene::Build() {
    // Runs before any controller is parsed, because the machines refer to their hooks, such as
    // FireSMB, by name only.
    RegisterStateHooks();
    // The login's entry screen stays over whatever scene comes next until that scene closes
    // it, as the game scene does once it has started; over the puzzle it took every press.
    if (const auto& close = Oru::App::StartupScreens::Current().closeEntry) close();
    Ref<GameObject> canvas = GameObject::Create<Vell::RectTransform>("PuzzleCanvas");
    canvas->AddComponent<Vell::Canvas>();
    // The whole picture shows on every screen, the game's portrait one included (matched on
    // height, a portrait screen showed a quarter of the picture and none of its buttons).
    Ref<Vell::CanvasScaler> scaler = canvas->AddComponent<Vell::CanvasScaler>();
    // Expand takes the smaller of the two screen ratios, so the whole 2048 x 1152 area fits. On a
    // 1080 x 1920 screen they are 0.53 and 1.67; with 0.53 the canvas is 2048 wide and about 3641
    // high, and the picture fills roughly the middle third.
    scaler->uiScaleMode = Vell::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {2048.0f, 1152.0f};
    scaler->screenMatchMode = Vell::CanvasScaler::ScreenMatchMode::Expand;
    canvas->AddComponent<Vell::GraphicRaycaster>();
    // What the picture leaves of the screen, above and below it.
    Ref<Vell::Image> backdrop =
        Picture("Backdrop", canvas, {0.0f, 0.0f}, {0.0f, 0.0f}, Rgba(0.16f, 0.13f, 0.11f));
    // Takes no presses, so they pass through to whatever lies beneath.
    backdrop->raycastTarget = false;
    // Anchors at opposite corners together with a size of zero make the backdrop exactly as large
    // as the canvas, whatever the screen's shape.
    Rt(backdrop->gameObject())->anchorMin({0.0f, 0.0f});
    Rt(backdrop->gameObject())->anchorMax({1.0f, 1.0f});
    // Has the template's size and centre, so a level placed under it keeps its layout.
    Ref<GameObject> managerObj = Node("LevelMgr", canvas, {0.0f, 0.0f}, {2048.0f, 1152.0f});
    Ref<LevelMgr> manager = managerObj->AddComponent<LevelMgr>();
    // The template stays switched off outside the manager; each level is a copy.
    Ref<GameObject> templ = BuildLevel(canvas);
    templ->name("LevelTemplate");
    // Switched off before the copy is made, so the copy is inactive too. It can then be placed,
    // stored in the manager and named before SetActive(true) sets it going.
    templ->SetActive(false);
    manager->levelObj = templ;
    manager->curLevelObj = Vell::GameObject::Instantiate(templ, managerObj->transform(), false);
    manager->curLevelObj->name("Level");
    manager->curLevelObj->SetActive(true);
    // The close button takes the level away with its own buttons; this one stays
    // under it so that a player who closed the level can still leave.
    MakeButton("Btn_Leave", canvas, {-960.0f, 510.0f}, {80.0f, 80.0f})->onClick.AddListener([] {
        MiniGameLevel::LoadEntryScene();
    });
    // Creation put the button last, over the level, where it would take the presses meant for
    // Btn_Back; as first sibling it lies below.
    canvas->transform()->Find("Btn_Leave")->SetAsFirstSibling();
    return manager;
}

void PuzzleScene::Register() {
    // Only stores the builder; Build runs when the scene is loaded, and the manager it returns is
    // dropped here.
    Vell::SceneManager::AddScene(std::string(kSceneName), [] { Build(); });
}

// Uses the same name as Register, which ties the load to the builder stored there. The call is
// asynchronous, so the puzzle's objects need not exist yet when it returns.
void PuzzleScene::Open() {
    Oru::Core::Manager::ResManager::LoadSceneAsync(std::string(kSceneName), Vell::LoadSceneMode::Single, true,
                                                   100);
}

}  // namespace Pinewick::Game

/*
 * Runs one chapter battle without a screen and prints its result, tick count and state hash. Main
 * parses the arguments, turns the JSON design data into loaded tables and passes both to Simulate,
 * which checks the ids, builds the battle scene and steps the engine until the battle is decided
 * or the tick limit is reached. Refused input travels as an InputError whose code becomes the exit
 * code; other exceptions end as kFailed. Simulate installs the tables and sets the fixed time step
 * for the whole process, and its battle callbacks refer to its local variables, so they are valid
 * only until it returns.
 */
#include "tools/battlesim/BattleSim.h"

#include <charconv>
#include <fstream>
#include <iomanip>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "App/Config/ConfigContainer.h"
#include "App/Config/ConfigManager.h"
#include "App/Config/Rules/ChapterRules.h"
#include "App/Config/Rules/WaveRules.h"
#include "App/Config/SchemaInfo.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Scene/BattleInstance.h"
#include "App/Runtime/Battle/Logic/Scene/FFBattleDriver.h"
#include "App/Runtime/BattleModes/StarterHero.h"
#include "App/Runtime/Progression/ChapterBattleFlow.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "tools/battlesim/BattleHash.h"
#include "tools/configc/JsonEncoder.h"

namespace BattleSim {

namespace fs = std::filesystem;
using json = nlohmann::json;
using namespace App::Runtime::Battle;

namespace {

// Accepts the text only if from_chars consumes all of it: "12x" stops before the end, and a
// leading space or plus sign fails at once, as does a value too big for int. The caller picks the
// exit code, because a bad seed is a usage error and a bad hero id a loadout error.
int ParseInt(const std::string& text, const std::string& what, Exit code) {
    int v = 0;
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || p != end)
        throw InputError(code, what + " must be a whole number, not \"" + text + "\"");
    return v;
}

// Attribute values are 64 bits wide, and they only occur in loadouts, so the exit code is fixed
// here.
std::int64_t ParseInt64(const std::string& text, const std::string& what) {
    std::int64_t v = 0;
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || p != end)
        throw InputError(kBadLoadout, what + " must be a whole number, not \"" + text + "\"");
    return v;
}

// Looks the name up in the schema's own enum list, so the accepted names follow the design data's
// schema. The match is exact, including upper and lower case.
cfg::Role::AttrType AttrNamed(const std::string& name, const std::string& where) {
    for (const cfg::SchemaInfo::EnumInfo& e : cfg::SchemaInfo::Enums()) {
        if (std::string_view(e.name) != "Role.AttrType") continue;
        for (const auto& [member, value] : e.members)
            if (name == member) return static_cast<cfg::Role::AttrType>(value);
    }
    throw InputError(kBadLoadout, where + ": no attribute named \"" + name + "\"");
}

// Checks only the lower bound. Whether the data has a row for the level is found out in
// StarterLoadout, for a starter hero.
void CheckLevel(int level, const std::string& where) {
    if (level < 1) throw InputError(kBadLoadout, where + ": the level must be 1 or more");
}

// Simulate fills just a left and a right slot. The command line calls this after every --skill, so
// the third one is refused as soon as it is read.
void CheckSkills(const std::vector<int>& skills, const std::string& where) {
    if (skills.size() > 2)
        throw InputError(kBadLoadout, where + ": a loadout has two skill slots, " +
                                          std::to_string(skills.size()) + " skills given");
}

}  // namespace

const char* NameOf(Result r) {
    switch (r) {
        case Result::Victory:
            return "VICTORY";
        case Result::Defeat:
            return "DEFEAT";
        // Covers TimedOut, and would also print TIMEOUT for a result added later without a case of
        // its own.
        default:
            return "TIMEOUT";
    }
}

std::string Usage() {
    return "usage: battlesim --data <design data folder> --chapter <id> --seed <n>\n"
           "                 (--loadout <file.json> | --starter [--level <n>] |\n"
           "                  --hero <id> [--level <n>] [--skill <id>]... [--attr <Name>=<value>]...\n"
           "                  [--pet <id>])\n"
           "                 [--max-seconds <s>]\n";
}

// Reads the options from left to right. A repeated option overwrites its earlier value, except
// --skill and --attr, which add to their lists. Checks that depend on several options wait until
// the loop has ended.
Request ParseArguments(const std::vector<std::string>& args) {
    Request r;
    bool hasData = false, hasFile = false, hasHero = false, hasStarter = false;
    std::string loadoutFile;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The empty message tells Main to print the usage text alone, without an error line; the
        // exit code is still kUsage.
        if (a == "--help" || a == "-h") throw InputError(kUsage, "");
        if (a.rfind("--", 0) != 0) throw InputError(kUsage, "unexpected argument \"" + a + "\"");
        if (a == "--starter") {
            hasStarter = true;
            continue;
        }
        if (i + 1 >= args.size()) throw InputError(kUsage, a + " needs a value");
        // Takes the next argument whatever it looks like and moves past it, so the -5 in "--seed
        // -5" is read as a value and never meets the "--" test above.
        const std::string& v = args[++i];
        if (a == "--data") {
            r.data = v;
            hasData = true;
        } else if (a == "--chapter") {
            r.chapter = ParseInt(v, "--chapter", kUsage);
        } else if (a == "--seed") {
            r.seed = ParseInt(v, "--seed", kUsage);
        } else if (a == "--max-seconds") {
            r.maxSeconds = ParseInt(v, "--max-seconds", kUsage);
            // Zero can't be asked for, since a maxSeconds of 0 tells Simulate to use the chapter's
            // own limit.
            if (r.maxSeconds < 1) throw InputError(kUsage, "--max-seconds must be 1 or more");
        } else if (a == "--loadout") {
            loadoutFile = v;
            hasFile = true;
        } else if (a == "--hero") {
            r.loadout.hero = ParseInt(v, "--hero", kBadLoadout);
            hasHero = true;
        } else if (a == "--level") {
            r.loadout.level = ParseInt(v, "--level", kBadLoadout);
            CheckLevel(r.loadout.level, "--level");
        } else if (a == "--skill") {
            r.loadout.skills.push_back(ParseInt(v, "--skill", kBadLoadout));
            CheckSkills(r.loadout.skills, "--skill");
        } else if (a == "--pet") {
            r.loadout.pet = ParseInt(v, "--pet", kBadLoadout);
        } else if (a == "--attr") {
            // Splits at the first equals sign: the name is what stands before it, and everything
            // after it must be the number.
            const auto eq = v.find('=');
            if (eq == std::string::npos)
                throw InputError(kBadLoadout, "--attr takes <Name>=<value>, not \"" + v + "\"");
            r.loadout.attrs.emplace_back(AttrNamed(v.substr(0, eq), "--attr"),
                                         ParseInt64(v.substr(eq + 1), "--attr " + v.substr(0, eq)));
        } else {
            throw InputError(kUsage, "unknown option " + a);
        }
    }
    if (!hasData) throw InputError(kUsage, "--data is required");
    // Each bool adds 1, so a sum above 1 means that two or more loadout sources were given.
    if (hasFile + hasHero + hasStarter > 1)
        throw InputError(kUsage, "give one of --loadout, --starter or --hero, not more");
    if (!hasFile && !hasHero && !hasStarter)
        throw InputError(kUsage, "a loadout is required: --loadout, --starter or --hero");
    // With --starter, Simulate takes only the level from r.loadout and builds the rest from the
    // design data.
    r.starter = hasStarter;
    // The file is opened only after the whole command line has passed. Its loadout replaces
    // r.loadout entirely, including any --level, --skill, --pet or --attr given beside it.
    if (hasFile) {
        std::ifstream in(loadoutFile);
        if (!in) throw InputError(kBadLoadout, loadoutFile + ": cannot be read");
        std::stringstream text;
        text << in.rdbuf();
        r.loadout = ParseLoadout(text.str(), loadoutFile);
    }
    r.hasLoadout = true;
    return r;
}

Loadout ParseLoadout(const std::string& text, const std::string& where) {
    json j;
    try {
        j = json::parse(text);
    } catch (const json::exception& e) {
        throw InputError(kBadLoadout, where + ": not JSON: " + e.what());
    }
    if (!j.is_object()) throw InputError(kBadLoadout, where + ": a loadout is a JSON object");
    // Unknown members are refused because a misspelt "skill" or "attr" would otherwise be ignored
    // and the battle would run with a different loadout than intended.
    static const std::set<std::string> known = {"hero", "level", "skills", "attrs", "pet"};
    for (const auto& [key, value] : j.items())
        if (!known.contains(key)) throw InputError(kBadLoadout, where + ": unknown member \"" + key + "\"");
    const auto whole = [&](const json& v, const std::string& what) {
        // A number written with a fraction counts as floating point, so even 5.0 is refused.
        if (!v.is_number_integer())
            throw InputError(kBadLoadout, where + ": " + what + " must be a whole number");
        return v.get<std::int64_t>();
    };
    // Reads 64 bits first and narrows after the range check, so an id such as 4294967297 is
    // reported instead of being cut down to 1.
    const auto small = [&](const json& v, const std::string& what) {
        const std::int64_t n = whole(v, what);
        if (n < INT32_MIN || n > INT32_MAX)
            throw InputError(kBadLoadout, where + ": " + what + " is out of range");
        return static_cast<int>(n);
    };
    Loadout l;
    // Only the hero is required. Other members keep the defaults of Loadout: level 1, no skills,
    // no attributes and pet 0.
    if (!j.contains("hero")) throw InputError(kBadLoadout, where + ": \"hero\" is required");
    l.hero = small(j["hero"], "\"hero\"");
    if (j.contains("level")) l.level = small(j["level"], "\"level\"");
    CheckLevel(l.level, where);
    if (j.contains("pet")) l.pet = small(j["pet"], "\"pet\"");
    if (j.contains("skills")) {
        if (!j["skills"].is_array())
            throw InputError(kBadLoadout, where + ": \"skills\" is a list of skill ids");
        for (const json& s : j["skills"]) l.skills.push_back(small(s, "a skill id"));
        CheckSkills(l.skills, where);
    }
    if (j.contains("attrs")) {
        if (!j["attrs"].is_object())
            throw InputError(kBadLoadout, where + ": \"attrs\" maps attribute names to values");
        // The JSON library keeps object members sorted by name, so attributes arrive in that order
        // whatever the file's own, while --attr keeps the order of the command line.
        for (const auto& [name, value] : j["attrs"].items())
            l.attrs.emplace_back(AttrNamed(name, where), whole(value, "attribute " + name));
    }
    return l;
}

// Uses the battle hero's id, not the id of the hero the account owns. Skills stay empty and pet
// stays 0, so the starter fights with its level's attributes alone.
Loadout StarterLoadout(const cfg::Tables& tables, int level) {
    const auto hero = ::App::Runtime::BattleModes::FindStarterHero(tables, level);
    if (!hero)
        throw InputError(kBadLoadout,
                         "the design data has no starter hero (Vertical.HeroDefaultUnLockId, its "
                         "Hero.HeroBase row and battle hero, Hero.HeroUpLevel level " +
                             std::to_string(level) + ")");
    Loadout l;
    l.hero = hero->BattleHeroId;
    l.level = hero->Level;
    for (const auto& [type, value] : ::App::Runtime::BattleModes::StarterBattleAttrs(tables, *hero))
        l.attrs.emplace_back(type, value);
    return l;
}

// Encodes each table's JSON into a binary block in memory, then lets Tables load from these blocks
// by name. Failures on the way, from a missing file to a row the encoder rejects, leave as
// InputError with kBadData and the message of the original exception.
std::shared_ptr<cfg::Tables> LoadDesignData(const fs::path& folder) {
    std::error_code ec;
    // The error_code overload returns false instead of throwing, so a path that can't be examined
    // gets the same message as one that isn't a folder.
    if (!fs::is_directory(folder, ec))
        throw InputError(kBadData, folder.string() + ": not a design-data folder");
    try {
        configc::JsonEncoder encoder;
        std::map<std::string, cfg::Bytes> blocks;
        for (const cfg::TableInfo& t : cfg::Tables::Infos()) {
            const fs::path file = folder / (std::string(t.blockName) + ".json");
            std::ifstream in(file);
            if (!in) throw std::runtime_error(file.string() + ": missing (every table needs its source)");
            json rows;
            try {
                rows = json::parse(in);
            } catch (const json::exception& e) {
                throw std::runtime_error(file.string() + ": " + e.what());
            }
            blocks[t.blockName] = encoder.EncodeTable(t.record, rows, file.filename().string());
        }
        auto tables = std::make_shared<cfg::Tables>();
        tables->Load([&](const std::string& name) {
            // Uses find because operator[] would insert an empty block for an unknown name and
            // hide the mismatch.
            const auto it = blocks.find(name);
            if (it == blocks.end()) throw std::runtime_error("no table block " + name);
            return cfg::TableBuffer(it->second);
        });
        return tables;
    } catch (const InputError&) {
        // InputError is itself a std::exception, so it has to be caught first; the handler below
        // would replace its code with kBadData.
        throw;
    } catch (const std::exception& e) {
        throw InputError(kBadData, e.what());
    }
}

// Works in a fixed order: check the ids, install the tables, build the scene, hand over the hero,
// attach the chapter flow, start the battle, step it and tear it down.
Outcome Simulate(const Request& request, const std::shared_ptr<cfg::Tables>& tables) {
    const cfg::Chapter::ChaptersCfg* chapter = tables->Chapters()->GetOrDefault(request.chapter);
    if (chapter == nullptr)
        throw InputError(kBadLoadout,
                         "chapter " + std::to_string(request.chapter) + " is not in the design data");
    // A starter raised with --level fights with that level's attack and HP, as the game's hero does.
    const Loadout l = request.starter ? StarterLoadout(*tables, request.loadout.level) : request.loadout;
    // The id checks come before the tables are installed and the scene is created, so a refused
    // request leaves no battle objects behind.
    if (tables->FFHero()->GetOrDefault(l.hero) == nullptr)
        throw InputError(kBadLoadout, "hero " + std::to_string(l.hero) + " is not in the design data");
    for (int s : l.skills)
        if (tables->FFSkill()->GetOrDefault(s) == nullptr)
            throw InputError(kBadLoadout, "skill " + std::to_string(s) + " is not in the design data");
    // Pet 0 means no pet and skips the lookup. Pets have their rows in the same table as heroes.
    if (l.pet != 0 && tables->FFHero()->GetOrDefault(l.pet) == nullptr)
        throw InputError(kBadLoadout, "pet " + std::to_string(l.pet) + " is not in the design data");

    ::Oru::App::Config::ConfigManager::SetTables(tables);
    Vell::Ref<Vell::GameObject> root = Vell::GameObject::Create("FFBattle");
    // The scene, driver and logic are bare pointers into what root holds, so they may be used only
    // until root is destroyed at the end.
    BattleInstance* scene = root->AddComponent<BattleInstance>().get();
    FFBattleDriver* driver = root->AddComponent<FFBattleDriver>().get();
    Logic* logic = driver->Logic.get();

    BattleRoleData hero;
    hero.heroTid = l.hero;
    hero.heroLevel = l.level;
    // The order of the skills decides the slot: the first goes left, the second right. A missing
    // one leaves the slot at its default.
    if (!l.skills.empty()) hero.leftSkillID = l.skills[0];
    if (l.skills.size() > 1) hero.rightSkillID = l.skills[1];
    hero.petId = l.pet;
    for (const auto& [type, value] : l.attrs) hero.extraAttr.roleAttrs.emplace_back(type, value);
    logic->SetHeroList({hero}, {});

    // The chapter mode's own clock; without a battle screen the boss warning passes at once.
    const ::App::Runtime::Progression::CommonChapterCfg chapterCfg(request.chapter);
    ::App::Runtime::Progression::CommonMonsterGrowupCfg growupCfg(*tables->FFMonsterGrowup());
    ::App::Runtime::Progression::ChapterMonsterGrowup growth;
    growth.Init(chapterCfg.GetChapterId(), growupCfg);
    ::App::Runtime::Progression::ChapterBattleFlow battle;
    battle.BeginFlow(*tables, chapterCfg, *logic, growth);
    Outcome out;
    bool done = false;
    // Both callbacks are set before the battle starts, so no tick can run without the chapter flow
    // or the result check.
    logic->SetLuaBattleUpdateFunc([&](FP dt) { battle.OnBattleUpdate(dt); });
    logic->SetCheckFFBattleResultFunction([&](int) {
        // Once the battle is decided, later calls change nothing, so the outcome stays that of the
        // deciding tick.
        if (done) return;
        // Hash and tick count are taken at every check, before the result is known. A battle that
        // times out thus still reports its last checked state, and a decided one is hashed before
        // FinishBattle can alter it.
        out.hash = BattleStateHash(*logic);
        out.ticks = logic->LogicFrameCount;
        // Check returns nothing while the battle is still open.
        if (const auto r = battle.Check()) {
            done = true;
            out.result = *r == ::App::Runtime::Progression::ChapterBattleFlow::Result::Victory
                             ? Result::Victory
                             : Result::Defeat;
            logic->FinishBattle(out.result == Result::Victory ? BATTLE_RESULT::BATTLE_RESULT_VICTORY
                                                              : BATTLE_RESULT::BATTLE_RESULT_DEFEAT);
        }
    });
    BattleManager::StartLocalBattle(*logic, request.seed);
    logic->StartNormalBattle();
    // As the battle modes hand the hero over: under player control, attacking on
    // its own while nobody touches the screen.
    if (Role* p = logic->MainGamePlayer()) {
        p->IsPlayerControlled = true;
        p->AutoCastManualSkill = true;
        p->AutoAttack = true;
        p->ManualControlEnabled = true;
    }

    // The challenge time is in milliseconds: 600000 gives 600 seconds, plus 300 makes a limit of
    // 900.
    const std::int64_t limitSeconds = request.maxSeconds > 0
                                          ? request.maxSeconds
                                          : cfg::Rules::ChallengeTimeMs(chapter->ChallengeTime) / 1000 + 300;
    // Rounds down to whole ticks, so the limit is never exceeded: with a tick of 34 ms, 900
    // seconds give 26470 ticks, or 899.98 seconds.
    const int maxTicks = static_cast<int>(limitSeconds * 1000 / cfg::Rules::kBattleTickMs);
    // Whole ticks per engine frame: the fixed step is the battle tick.
    Vell::Time::fixedDeltaTime = 0.034f;
    while (!done && logic->LogicFrameCount < maxTicks) Vell::Engine::Step(0.034f);
    if (!done) out.result = Result::TimedOut;

    // The logic is cleaned up first, then the scene, and only then is their root destroyed. The
    // callbacks refer to battle, done and out, so the closing engine step must also run before
    // this function returns.
    logic->OnBattleCleanUp();
    scene->CleanUpMemory();
    Vell::Object::Destroy(root);
    Vell::Engine::Step(0.034f);
    return out;
}

int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    try {
        const Request request = ParseArguments(args);
        const std::shared_ptr<cfg::Tables> tables = LoadDesignData(request.data);
        const Outcome o = Simulate(request, tables);
        // The hash is padded to the 16 hex digits of a 64-bit value, so 255 prints as
        // 00000000000000ff and outputs can be compared as plain text.
        out << "result " << NameOf(o.result) << "\n"
            << "ticks " << o.ticks << "\n"
            << "hash " << std::hex << std::setw(16) << std::setfill('0') << o.hash << std::dec << "\n";
        return kOk;
    } catch (const InputError& e) {
        // Only a malformed command line brings up the usage text; bad data or a bad loadout gets
        // its message alone, which names the file or option at fault.
        if (e.Code() == kUsage) {
            if (*e.what() != '\0') err << "battlesim: " << e.what() << "\n";
            err << Usage();
        } else {
            err << "battlesim: " << e.what() << "\n";
        }
        return e.Code();
    } catch (const std::exception& e) {
        // Reached by exceptions that aren't InputError, such as one thrown while the battle is
        // being stepped.
        err << "battlesim: the battle failed: " << e.what() << "\n";
        return kFailed;
    }
}

}  // namespace BattleSim

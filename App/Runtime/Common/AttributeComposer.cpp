/*
 * Answers the shared power rules' questions about the fighter by asking each feature's registered
 * query. The composer wraps the game in a short-lived source object and passes it to the rules,
 * which do the combining. Every method of the source follows one pattern: look the query up,
 * forward the question, and return a neutral value when the query is not registered. The heroes
 * are the exception, since their fallback comes from the caller.
 */
#include "App/Runtime/Common/AttributeComposer.h"

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/Records.h"
#include "App/Runtime/Common/Queries/ArtifactQueries.h"
#include "App/Runtime/Common/Queries/CheatQueries.h"
#include "App/Runtime/Common/Queries/EquipmentQueries.h"
#include "App/Runtime/Common/Queries/HeroQueries.h"
#include "App/Runtime/Common/Queries/PetQueries.h"
#include "App/Runtime/Common/Queries/PowerQueries.h"
#include "App/Runtime/Common/Queries/VeinQueries.h"
#include "App/Runtime/Common/Queries/WingQueries.h"

namespace App::Runtime::Common {

namespace {

using cfg::Rules::TypedValues;
using Oru::Core::Architecture::IArchitecture;

// The shares as the features' queries answer them.
class QueriesSource final : public cfg::Rules::GrowthSource {
public:
    // The fallback pair is copied, but the game is held by reference and must outlive this object.
    QueriesSource(const IArchitecture& game, AttributeComposer::AttackAndHp withoutHeroes)
        : game_(game), withoutHeroes_(withoutHeroes) {}

    cfg::Rules::EquipShare Equip(const std::array<float, 6>& mainRaise) const override {
        const auto* equipment = Get<IEquipQueries>();
        // The empty braces value-initialise the share, so absent equipment contributes zeros.
        if (!equipment) return {};
        const EquipAttrShare worn = equipment->WornShare(mainRaise);
        return {worn.Attack, worn.Hp, worn.ResonanceFraction};
    }
    std::pair<std::int64_t, std::int64_t> Heroes() const override {
        const auto* heroes = Get<IHeroAttrQueries>();
        // With a fallback of {100, 2000} and no hero query, the rules receive exactly that pair;
        // once a query is registered the fallback is ignored.
        return heroes ? heroes->HeroAttackAndHp() : withoutHeroes_;
    }
    float HeroAttr(cfg::Role::AttrType type) const override {
        // A different query from the one Heroes uses, so one can answer while the other is absent.
        const auto* heroes = Get<IHeroAllAttrQueries>();
        return heroes ? heroes->GetAllHeroAttrByAttrType(type) : 0.0f;
    }
    std::pair<std::int64_t, std::int64_t> Pets() const override {
        const auto* pets = Get<IPetQueries>();
        return pets ? pets->GetPetFinalAttackAndHp() : std::pair<std::int64_t, std::int64_t>{0, 0};
    }
    TypedValues<float> PetAttrs() const override {
        const auto* pets = Get<IPetQueries>();
        return pets ? pets->GetAllPetFinalAttr() : TypedValues<float>{};
    }
    TypedValues<double> Veins() const override {
        const auto* veins = Get<IVeinAttrQueries>();
        return veins ? veins->GetAllVeinAttrValue() : TypedValues<double>{};
    }
    TypedValues<std::int64_t> Artifacts() const override {
        const auto* artifacts = Get<IArtifactBattleQueries>();
        return artifacts ? artifacts->AllArtifactAttrTotals() : TypedValues<std::int64_t>{};
    }
    std::vector<std::int32_t> ArtifactStars() const override {
        const auto* stars = Get<IArtifactStarQueries>();
        return stars ? stars->ArtifactStars() : std::vector<std::int32_t>{};
    }
    TypedValues<std::int64_t> WingSpirits() const override {
        const auto* wings = Get<IWingQueries>();
        return wings ? wings->GetAllSpiritAttr() : TypedValues<std::int64_t>{};
    }
    float TalentEquipMain(cfg::item::EquipPartType part) const override {
        // This and TalentAttr ask the same talent query, here by equipment part and there by
        // attribute type.
        const auto* talents = Get<ITalentQueries>();
        return talents ? talents->GetAddAttrToEquipMainValueTalent(part) : 0.0f;
    }
    float TalentAttr(cfg::Role::AttrType type) const override {
        const auto* talents = Get<ITalentQueries>();
        return talents ? talents->GetAttrValueByAttrType(type) : 0.0f;
    }
    TypedValues<float> Cheats() const override {
        const auto* owned = Get<ICheatsOwnedQueries>();
        const auto* cheats = Get<ICheatsBattleQueries>();
        const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
        // All three are needed: the owned list, the attribute lookup and the tables. If one is
        // missing, the share is empty.
        if (!owned || !cheats || !t) return {};
        return cfg::Rules::CheatShares(*t, owned->OwnedCheats(),
                                       [cheats](std::int32_t id, std::int32_t level) {
                                           return cheats->GetCheatsFinalAttr(id, level, 1);
                                       });
    }
    float DecorationAttr(cfg::Role::AttrType type) const override {
        const auto* decoration = Get<IDecorationAttrQueries>();
        return decoration ? decoration->GetAttrValueByAttrType(type) : 0.0f;
    }

private:
    template <class Q>
    const Q* Get() const {
        // Looked up on every call and never cached, so a feature registered later is picked up by
        // the next question.
        return game_.GetUtility<Q>();
    }

    const IArchitecture& game_;
    AttributeComposer::AttackAndHp withoutHeroes_;
};

}  // namespace

AttributeComposer::AttackAndHp AttributeComposer::FinalAttackAndHp(AttackAndHp withoutHeroes) const {
    // The temporary source lives until the full expression ends, which covers the whole rules
    // call; the result is returned by value.
    return cfg::Rules::FinalAttackAndHp(QueriesSource(*game_, withoutHeroes));
}

cfg::Rules::PowerInputs AttributeComposer::PowerInputs(AttackAndHp fighter) const {
    // The fighter's attack and HP come in as an argument, and the heroes' fallback is zero here,
    // unlike in FinalAttackAndHp.
    return cfg::Rules::PowerInputsOf(QueriesSource(*game_, {0, 0}), fighter);
}

}  // namespace App::Runtime::Common

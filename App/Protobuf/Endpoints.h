/*
 * Holds the table that both ends of the game's protocol read, so a path and its envelope field are
 * changed in one place. Each entry is a compile-time constant with no logic behind it. Constant,
 * path and field often differ in wording or capitals, and several entries share a field, so none
 * of the three can be worked out from another. The strings are what travels or is matched; the
 * constant's name matters only to the code. Keep the two strings letter for letter when an entry
 * is renamed or moved.
 */
#pragma once

// The game server's request paths, each with the request envelope field it
// carries, written once: the client's senders post to `path`, and the play
// server routes `path` and admits no other request field beside the head.
namespace Oru::Endpoints {

// Both members have the same type, so swapping them in an initializer still compiles; the path
// comes first. In this table they point at string literals, which live as long as the program, so
// an Endpoint can be copied freely. Compare the text, not the pointers.
struct Endpoint {
    // Written without a host or a leading slash, so code that joins it to a base address must
    // supply the separator.
    const char* path;
    const char* field;  // empty for a head-only request
};

// Accounts and the channel verification.
inline constexpr Endpoint kUserRegister{"api/v1/user/register", "loginReq"};
// Carries the same loginReq field as register above and kUserBind further down, so the path alone
// tells the three apart.
inline constexpr Endpoint kUserLogin{"api/v1/user/login", "loginReq"};
inline constexpr Endpoint kUserHeartbeat{"api/v1/user/heartbeat", ""};
// One of three VerifyAccount paths. The others, for varn and ueight, are listed with the channel
// SDKs, and each has a field of its own.
inline constexpr Endpoint kQuickAndroidVerifyAccount{"api/v1/QuickAndroid/VerifyAccount",
                                                     "quickAndroidVerifyAccountReq"};

// Version, switches, notice and agreement.
inline constexpr Endpoint kVersionGet{"api/v1/version/get", "getVersionReq"};
// The function group is split: this read is here, while Get, CreateOrUpdate and Delete stand with
// the admin tools.
inline constexpr Endpoint kFunctionGetAll{"api/v1/function/GetAll", ""};
// Reads through getNoticeReq; the group's GetAll, CreateOrUpdate and delete paths are in the admin
// part. The agreement group below is divided the same way.
inline constexpr Endpoint kNoticeGet{"api/v1/notice/get", "getNoticeReq"};
inline constexpr Endpoint kAgreementGet{"api/v1/agreement/get", "getAgreementReq"};

// Payments.
inline constexpr Endpoint kGetAllProducts{"api/v1/Payment/GetAllProducts", "GetAllProductsReq"};
inline constexpr Endpoint kBuyProduct{"api/v1/Payment/BuyProduct", "BuyProductReq"};
// Differs from the next entry only by User against All, in path and field alike, so a mix-up
// compiles and reaches a different request.
inline constexpr Endpoint kGetUserPayTransaction{"api/v1/Payment/GetUserPayTransaction",
                                                 "GetUserPayTransactionReq"};
inline constexpr Endpoint kGetAllPayTransaction{"api/v1/Payment/GetAllPayTransaction",
                                                "GetAllPayTransactionReq"};
inline constexpr Endpoint kVerifyTransaction{"api/v1/Payment/VerifyTransaction", "VerifyTransactionReq"};
// The field is DoRewardReq, without the path's "Transaction".
inline constexpr Endpoint kDoRewardTransaction{"api/v1/Payment/DoRewardTransaction", "DoRewardReq"};
// Here the field speaks of CompletePay where the path says CompleteTransaction.
inline constexpr Endpoint kCompleteTransaction{"api/v1/Payment/CompleteTransaction", "CompletePayReq"};

// The cloud archive, gift codes and ads.
inline constexpr Endpoint kGetArchiveInfo{"api/v1/archive/GetArchiveInfo", "getArchiveInfoReq"};
inline constexpr Endpoint kUploadArchive{"api/v1/archive/UploadArchive", "uploadArchiveReq"};
// Redeems a code. Creating codes is kGiftPackCodeCreate in the same path group, while the packs
// themselves are under api/v1/GiftPack.
inline constexpr Endpoint kUseGiftPackCode{"api/v1/GiftPackCode/use", "useGiftPackCodeReq"};
// One letter short of the path of kAdGetADInfos below, and both carry getADInfoReq, so the field
// does not show which was meant.
inline constexpr Endpoint kGetADInfo{"api/v1/ad/GetADInfo", "getADInfoReq"};

// Developer requests.
inline constexpr Endpoint kGMAddItem{"api/v1/GM/GMAddItemResponse", "GMAddItemRequest"};
// The path ends in "Response" although it is the one the request is posted to; the field ends in
// "Request".
inline constexpr Endpoint kGMOrder{"api/v1/GM/GMOrderResponse", "GMOrderRequest"};
inline constexpr Endpoint kGMPassChapter{"api/v1/GM/PassChapter", "PassChapterRequest"};
// Lies in the EliteChapter group, so a search for the GM path prefix does not find it.
inline constexpr Endpoint kGMPassEliteChapter{"api/v1/EliteChapter/PassChapter", "GMPassEliteChapterRequest"};
// The field drops the "GM" that the path and the constant have.
inline constexpr Endpoint kGMSkipCurrGuideTask{"api/v1/GM/GMSkipCurrGuideTask", "SkipCurrGuideTaskRequest"};

// Battles.
inline constexpr Endpoint kChapterChallenge{"api/v1/ComBat/ChapterChallenge", "chapterChallengeRequest"};
// This field starts with a capital and the ordinary chapter's with a small letter. Protobuf field
// names are case-sensitive, so the two styles cannot be interchanged.
inline constexpr Endpoint kEliteChapterChallenge{"api/v1/ComBat/EliteChapterChallenge",
                                                 "EliteChapterChallengeRequest"};
inline constexpr Endpoint kBattleInfoSync{"api/v1/ComBat/BattleInfoSync", "battleInfoSyncRequest"};
// For the chapters, the arena and the artifact dungeon, the challenge and its result both go to
// the ComBat group, each with its own field. The god-war and lava modes are divided differently.
inline constexpr Endpoint kChapterChallengeResult{"api/v1/ComBat/ChapterChallengeResult",
                                                  "chapterChallengeResultRequest"};
inline constexpr Endpoint kEliteChapterChallengeResult{"api/v1/ComBat/EliteChapterChallengeResult",
                                                       "EliteChapterChallengeResultRequest"};
inline constexpr Endpoint kChapterSweep{"api/v1/ComBat/ChapterSweep", "chapterSweepRequest"};
// Doubles a sweep; the next entry is for a battle. The word order differs as well, so check which
// of the two a caller needs.
inline constexpr Endpoint kDoubleSweepReward{"api/v1/ComBat/DoubleSweepReward", "DoubleSweepRewardRequest"};
inline constexpr Endpoint kBattleDoubleReward{"api/v1/ComBat/BattleDoubleReward",
                                              "BattleDoubleRewardRequest"};
inline constexpr Endpoint kBattleShopRefresh{"api/v1/ComBat/BattleShopRefresh", "BattleShopRefreshRequest"};
inline constexpr Endpoint kSetDoubleSpeedBattle{"api/v1/ComBat/SetDoubleSpeedBattle",
                                                "SetDoubleSpeedBattleRequest"};
inline constexpr Endpoint kArenaChallenge{"api/v1/ComBat/ArenaChallenge", "ArenaChallengeRequest"};
inline constexpr Endpoint kArenaChallengeResult{"api/v1/ComBat/ArenaChallengeResult",
                                                "ArenaChallengeResultRequest"};
inline constexpr Endpoint kArtifactDungeonChallenge{"api/v1/ComBat/ArtifactDungeonChallenge",
                                                    "ArtifactDungeonChallengeRequest"};
inline constexpr Endpoint kArtifactDungeonChallengeResult{"api/v1/ComBat/ArtifactDungeonChallengeResult",
                                                          "ArtifactDungeonChallengeResultRequest"};
// Only the result is in ComBat; the challenge itself is kChallengeGodWarDungeon, in the mode's own
// group. The field says BattleResult where the path says ChallengeResult.
inline constexpr Endpoint kGodWarDungeonChallengeResult{"api/v1/ComBat/GodWarDungeonChallengeResult",
                                                        "GodWarDungeonBattleResultRequest"};
// The lava dungeon's result goes in its challenge request.
inline constexpr Endpoint kLavaSecretDungeonChallengeResult{"api/v1/ComBat/LavaSecretDungeonChallengeResult",
                                                            "LavaSecretDungeonChallengeRequest"};

// The artifact dungeon's shops, battle token, stored picks and day mark.
inline constexpr Endpoint kRefreshArtifactDungeonShop{"api/v1/ArtifactDungeon/RefreshArtifactDungeonShop",
                                                      "RefreshArtifactDungeonShopRequest"};
// The spelling "Exchnage" is the same in constant, path and field. Correcting one string alone
// would break the match with the other end.
inline constexpr Endpoint kExchnageArtifactDungeonShopItem{
    "api/v1/ArtifactDungeon/ExchnageArtifactDungeonShopItem", "ExchnageArtifactDungeonShopItemRequest"};
inline constexpr Endpoint kReceiveArtifactDungeonTokenReward{
    "api/v1/ArtifactDungeon/ReceiveArtifactDungeonTokenReward", "ReceiveArtifactDungeonTokenRewardRequest"};
// The quick form has a path and a message of its own; it is not the single claim with a flag.
inline constexpr Endpoint kQuickReceiveArtifactDungeonTokenReward{
    "api/v1/ArtifactDungeon/QuickReceiveArtifactDungeonTokenReward",
    "QuickReceiveArtifactDungeonTokenRewardRequest"};
inline constexpr Endpoint kRecordArtifactDungeonPrepareCheats{
    "api/v1/ArtifactDungeon/RecordArtifactDungeonPrepareCheats", "RecordArtifactDungeonPrepareCheatsRequest"};
// Skill is singular here, while the entry above has Cheats. The arena keeps its prepared picks
// through a similar pair of its own.
inline constexpr Endpoint kRecordArtifactDungeonPrepareSkill{
    "api/v1/ArtifactDungeon/RecordArtifactDungeonPrepareSkill", "RecordArtifactDungeonPrepareSkillRequest"};
inline constexpr Endpoint kUpdateArtifactDungeonTokenData{
    "api/v1/ArtifactDungeon/UpdateArtifactDungeonTokenData", "UpdateArtifactDungeonTokenDataRequest"};
inline constexpr Endpoint kRefreshArtifactDungeonTime{"api/v1/ArtifactDungeon/RefreshArtifactDungeonTime",
                                                      "RefreshArtifactDungeonTimeRequest"};

// Chapters, idle rewards and the player record.
inline constexpr Endpoint kGetChapterData{"api/v1/chapter/GetChapterData", "chapterDataRequest"};
inline constexpr Endpoint kGetChapterReward{"api/v1/chapter/GetChapterReward", "getChapterRewardRequest"};
inline constexpr Endpoint kGetAllChapterReward{"api/v1/chapter/GetAllChapterReward",
                                               "getAllChapterRewardRequest"};
// The plain and the quick idle reward are two paths with two fields, each named after its own path
// with a small first letter.
inline constexpr Endpoint kGetHangUpReward{"api/v1/chapter/GetHangUpReward", "getHangUpRewardRequest"};
inline constexpr Endpoint kGetQuickHangUpReward{"api/v1/chapter/GetQuickHangUpReward",
                                                "getQuickHangUpRewardRequest"};
inline constexpr Endpoint kSyncPlayerEnergy{"api/v1/player/SyncPlayerEnergy", "syncPlayerEnergyRequest"};
// The field is playerInfoDataRequest, with neither the "Get" nor the exact noun of the path; the
// update below follows the same wording.
inline constexpr Endpoint kGetPlayerData{"api/v1/player/GetPlayerData", "playerInfoDataRequest"};
inline constexpr Endpoint kUpdatePlayerData{"api/v1/player/UpdatePlayerData", "updatePlayerInfoDataRequest"};
// The field is shortened to recordWatchADRequest, without the player or the count.
inline constexpr Endpoint kRecordPlayerWatchADCount{"api/v1/player/RecordPlayerWatchADCount",
                                                    "recordWatchADRequest"};
// The path has "Recrd" and the field ends in "Requset". Both must be kept exactly as written.
inline constexpr Endpoint kSkillNewRecrd{"api/v1/player/SkillNewRecrd", "SkillNewRecrdRequset"};
inline constexpr Endpoint kWatchADCostItem{"api/v1/player/WatchADCostItem", "WatchADCostItemRequest"};
// Grouped here with the player record, but its path belongs to EliteChapter, which it shares with
// the developer request kGMPassEliteChapter.
inline constexpr Endpoint kRecordEliteChapterAutoTouchData{
    "api/v1/EliteChapter/RecordEliteChapterAutoTouchData", "RecordEliteChapterAutoTouchDataRequest"};

// The tutorial.
inline constexpr Endpoint kGetGuideData{"api/v1/Guide/GetGuideData", "GetGuideDataRequest"};
// The Guide group is the tutorial; the guide tasks further down use the GuideTask group.
inline constexpr Endpoint kUpdateGuideData{"api/v1/Guide/UpdateGuideData", "UpdateGuideDataRequest"};

// Tasks.
inline constexpr Endpoint kGetAllTaskData{"api/v1/task/GetAllTaskData", "GetAllTaskDataRequest"};
// The constant adds "Task" because other groups also end in ReceiveReward: guide tasks and the
// lava dungeon have one each. The field is shared with the guide tasks' claim.
inline constexpr Endpoint kReceiveTaskReward{"api/v1/task/ReceiveReward", "ReceiveTaskRewardRequest"};
inline constexpr Endpoint kOneKeyReceiveTaskReward{"api/v1/task/OneKeyReceiveReward",
                                                   "OneKeyReceiveTaskRewardRequest"};
inline constexpr Endpoint kTaskTimeChange{"api/v1/task/TaskTimeChange", "TaskTimeChangeRequest"};
// Sends the shop's ad message to the task group. kShopWatchResAd uses the same field on a shop
// path, so a change to that message affects both.
inline constexpr Endpoint kTaskWatchAd{"api/v1/task/WatchAd", "ShopWatchAdRequest"};
inline constexpr Endpoint kShareGame{"api/v1/task/ShareGame", "ShareGameRequest"};
inline constexpr Endpoint kRecordSharerTaskProgress{"api/v1/task/RecordSharerTaskProgress",
                                                    "RecordSharerTaskProgressRequest"};

// Guide tasks. The client claims with the daily tasks' request type; the
// schema's own claim request is served beside it on a path of its own.
inline constexpr Endpoint kReceiveGuideTaskReward{"api/v1/GuideTask/ReceiveReward",
                                                  "ReceiveTaskRewardRequest"};
inline constexpr Endpoint kReceiveGuideTaskRewardByTaskId{"api/v1/GuideTask/ReceiveGuideTaskReward",
                                                          "ReceiveGuideTaskRewardRequest"};

// Heroes, talents and decorations.
inline constexpr Endpoint kGetHeroData{"api/v1/hero/GetHeroData", "getHeroDataListRequest"};
inline constexpr Endpoint kGetBattleHeroId{"api/v1/hero/GetBattleHeroId", "GetBattleHeroIdRequest"};
inline constexpr Endpoint kChangeGoIntoBattle{"api/v1/hero/ChangeGoIntoBattle", "changeGoIntoBattleRequest"};
inline constexpr Endpoint kUpHeroLevel{"api/v1/hero/UpHeroLevel", "upHeroLevelRequest"};
inline constexpr Endpoint kUpHeroStar{"api/v1/hero/UpHeroStar", "upHeroStarRequest"};
// The field is HeroConversionRequest and does not mention the debris.
inline constexpr Endpoint kConversionDebris{"api/v1/hero/ConversionDebris", "HeroConversionRequest"};
// "List" appears in the path and not in the field.
inline constexpr Endpoint kGetActivatedTalentList{"api/v1/Talent/GetActivatedTalentList",
                                                  "GetActivatedTalentRequest"};
inline constexpr Endpoint kPutOnDecoration{"api/v1/Decoration/PutOnDecoration", "PutOnDecorationRequest"};
// The words are turned round between path and field: UpStarDecoration against DecorationUpStar.
// The put-on request above keeps one order.
inline constexpr Endpoint kUpStarDecoration{"api/v1/Decoration/UpStarDecoration", "DecorationUpStarRequest"};
// Equipment and jewels.
inline constexpr Endpoint kEquipGenerate{"api/v1/Equip/EquipGenerate", "EquipGenerateRequest"};
inline constexpr Endpoint kEquipWear{"api/v1/Equip/EquipWear", "EquipWearRequest"};
inline constexpr Endpoint kEquipUnload{"api/v1/Equip/EquipUnload", "EquipUnloadRequest"};
inline constexpr Endpoint kQuickWearEquip{"api/v1/Equip/QuickWearEquip", "QuickWearEquipRequest"};
inline constexpr Endpoint kEquipSetSuitIndex{"api/v1/Equip/EquipSetSuitIndex", "EquipSetSuitIndexRequest"};
inline constexpr Endpoint kEquipLevelUp{"api/v1/Equip/EquipLevelUp", "EquipLevelUpRequest"};
// Shares EquipLevelUpRequest with the single level-up, so only the path says that the quick form
// is wanted. The quick star-up below has its own message instead.
inline constexpr Endpoint kEquipQuickLevelUp{"api/v1/Equip/EquipQuickLevelUp", "EquipLevelUpRequest"};
inline constexpr Endpoint kEquipLevelStar{"api/v1/Equip/EquipLevelStar", "EquipLevelStarRequest"};
inline constexpr Endpoint kEquipWash{"api/v1/Equip/EquipWash", "EquipWashRequest"};
inline constexpr Endpoint kEquipLock{"api/v1/Equip/EquipLock", "EquipLockRequest"};
// The one equipment field that starts with a small letter. It concerns the secondary attributes;
// kEquipLock above is a separate request.
inline constexpr Endpoint kSetEquipSecondaryAttrLock{"api/v1/Equip/SetEquipSecondaryAttrLock",
                                                     "setEquipSecondaryAttrLockRequest"};
inline constexpr Endpoint kEquipEnhance{"api/v1/Equip/EquipEnhance", "EquipEnhanceRequest"};
inline constexpr Endpoint kEquipDecompose{"api/v1/Equip/EquipDecompose", "EquipDecomposeRequest"};
inline constexpr Endpoint kEquipResonanceLevelUp{"api/v1/Equip/EquipResonanceLevelUp",
                                                 "EquipResonanceLevelUpRequest"};
inline constexpr Endpoint kEquipAllData{"api/v1/Equip/EquipAllData", "EquipAllDataRequest"};
inline constexpr Endpoint kEquipQuickLevelStar{"api/v1/Equip/EquipQuickLevelStar",
                                               "EquipQuickLevelStarRequest"};
inline constexpr Endpoint kEquipRefining{"api/v1/Equip/EquipRefining", "EquipRefiningRequest"};
// The jewel requests have no group of their own and are routed under Equip.
inline constexpr Endpoint kWearEquipJewel{"api/v1/Equip/WearEquipJewel", "WearEquipJewelRequest"};
inline constexpr Endpoint kUnWearEquipJewel{"api/v1/Equip/UnWearEquipJewel", "UnWearEquipJewelRequest"};
inline constexpr Endpoint kSynthesisJewel{"api/v1/Equip/SynthesisJewel", "SynthesisJewelRequest"};
// Artifacts.
inline constexpr Endpoint kArtifactUpLevel{"api/v1/Artifact/ArtifactUpLevel", "ArtifactUpLevelRequest"};
// These paths belong to the Artifact group; the dungeon of the same name uses ArtifactDungeon, so
// a prefix test needs the closing slash to keep them apart.
inline constexpr Endpoint kArtifactUpStar{"api/v1/Artifact/ArtifactUpStar", "ArtifactUpStarRequest"};
inline constexpr Endpoint kArtifactToBattle{"api/v1/Artifact/ArtifactToBattle", "ArtifactToBattleRequest"};
inline constexpr Endpoint kEnterArtifact{"api/v1/Artifact/EnterArtifact", "EnterArtifactRequest"};
// Pets.
inline constexpr Endpoint kGetAllPetData{"api/v1/Pet/GetAllPetData", "GetAllPetDataRequest"};
inline constexpr Endpoint kPetLevelUp{"api/v1/Pet/PetLevelUp", "PetLevelUpRequest"};
inline constexpr Endpoint kSetBattlePet{"api/v1/Pet/SetBattlePet", "SetBattlePetRequest"};
// Unlike the quick equipment level-up, this one has its own message, so the two cannot be handled
// by one rule.
inline constexpr Endpoint kPetQuickLevelUp{"api/v1/Pet/PetQuickLevelUp", "PetQuickLevelUpRequest"};
// Wings and wing spirits.
inline constexpr Endpoint kGetWingData{"api/v1/Wing/GetWingData", "GetWingDataRequest"};
inline constexpr Endpoint kUnlockWing{"api/v1/Wing/UnlockWing", "UnlockWingRequest"};
// The field is spelled WearWingReruest, unlike its neighbours' ending, and has to match the schema
// as it is.
inline constexpr Endpoint kWearWing{"api/v1/Wing/WearWing", "WearWingReruest"};
inline constexpr Endpoint kUseWingSpiritItem{"api/v1/Wing/UseWingSpiritItem", "UseWingSpiritItemRequest"};
inline constexpr Endpoint kQuickUseWingSpiritItem{"api/v1/Wing/QuickUseWingSpiritItem",
                                                  "QuickUseWingSpiritItemRequest"};

// Cheat books.
inline constexpr Endpoint kGetAllCheatsData{"api/v1/Cheats/GetAllCheatsData", "GetAllCheatsDataRequest"};
inline constexpr Endpoint kIntensifyCheats{"api/v1/Cheats/IntensifyCheats", "IntensifyCheatsRequest"};
inline constexpr Endpoint kOneKeyIntensifyCheats{"api/v1/Cheats/OneKeyIntensifyCheats",
                                                 "OneKeyIntensifyCheatsRequest"};
// The double s is in constant, path and field alike; GetAllCheatsData above has a single one.
inline constexpr Endpoint kGetAlreadyHaveCheatss{"api/v1/Cheats/GetAlreadyHaveCheatss",
                                                 "GetAlreadyHaveCheatssRequest"};
// Veins, the dantian, the vein gifts and the vein growth fund.
inline constexpr Endpoint kPunchHole{"api/v1/Vein/PunchHole", "PunchHoleRequest"};
// The field is ChangeVeinReplaceToDecomposeRequest, which shares little with the path.
inline constexpr Endpoint kChangeDecomposeState{"api/v1/Vein/ChangeDecomposeState",
                                                "ChangeVeinReplaceToDecomposeRequest"};
inline constexpr Endpoint kDressVein{"api/v1/Vein/DressVein", "DressVeinRequest"};
// The dress request's empty message on the decompose path.
inline constexpr Endpoint kDecomposeAdditionalVein{"api/v1/Vein/DecomposeAdditionalVein", "DressVeinRequest"};
inline constexpr Endpoint kSetAutoPunchHoleOption{"api/v1/Vein/SetAutoPunchHoleOption",
                                                  "SetAutoPunchHoleOptionRequest"};
// The path says Change and the field says Set. The field is also only one word away from the
// option request above, State against Option, so take care when copying either.
inline constexpr Endpoint kChangeAutoPunchHoleState{"api/v1/Vein/ChangeAutoPunchHoleState",
                                                    "SetAutoPunchHoleStateRequest"};
inline constexpr Endpoint kReserveAttrConditionChange{"api/v1/Vein/ReserveAttrConditionChange",
                                                      "ReserveAttrConditionChangeRequest"};
// Only the word "Start" separates this from kPubicRegionUpLevel, in path and field, and using the
// wrong one still compiles.
inline constexpr Endpoint kPubicRegionStartUpLevel{"api/v1/Vein/PubicRegionStartUpLevel",
                                                   "PubicRegionStartUpLevelRequest"};
inline constexpr Endpoint kReducePubicRegionUpLevelTime{"api/v1/Vein/ReducePubicRegionUpLevelTime",
                                                        "ReducePubicRegionUpLevelTimeRequest"};
inline constexpr Endpoint kPubicRegionUpLevel{"api/v1/Vein/PubicRegionUpLevel", "PubicRegionUpLevelRequest"};
// The field puts the words in another order and adds "Vein".
inline constexpr Endpoint kPromoteRealm{"api/v1/Vein/PromoteRealm", "VeinRealmPromoteRequest"};
// The constant does not show its group: the path is under Vein and the field is
// ReceiveVeinGiftRewardRequest.
inline constexpr Endpoint kReceiveFreeGift{"api/v1/Vein/ReceiveFreeGift", "ReceiveVeinGiftRewardRequest"};
// EnterNewDay ends a path in four groups: Vein, GodWarDungeon, Individuation and shop. Their
// constants carry the group's name because they all share this namespace.
inline constexpr Endpoint kVeinEnterNewDay{"api/v1/Vein/EnterNewDay", "VeinEnterNewDayRequest"};
// The vein, god-war and lava growth funds follow one pattern, a single claim and a quick claim,
// but each has its own paths and messages.
inline constexpr Endpoint kReceiveVeinGrowthFundReward{"api/v1/Vein/ReceiveVeinGrowthFundReward",
                                                       "ReceiveVeinGrowthFundRewardRequest"};
inline constexpr Endpoint kQuickReceiveVeinGrowthFundReward{"api/v1/Vein/QuickReceiveVeinGrowthFundReward",
                                                            "QuickReceiveVeinGrowthFundRewardRequest"};

// The god-war tower and its growth fund.
inline constexpr Endpoint kChangeGodWarDungeonCheats{"api/v1/GodWarDungeon/ChangeGodWarDungeonCheats",
                                                     "ChangeGodWarDungeonCheatsRequest"};
inline constexpr Endpoint kChangeGodWarDungeonSkills{"api/v1/GodWarDungeon/ChangeGodWarDungeonSkills",
                                                     "ChangeGodWarDungeonSkillsRequest"};
inline constexpr Endpoint kFastChallengeGodWarDungeon{"api/v1/GodWarDungeon/FastChallengeGodWarDungeon",
                                                      "FastChallengeGodWarDungeonRequest"};
// The field is GiveUpEnhanceRequest, without the path's "Select".
inline constexpr Endpoint kGiveUpSelectEnhance{"api/v1/GodWarDungeon/GiveUpSelectEnhance",
                                               "GiveUpEnhanceRequest"};
inline constexpr Endpoint kSelectEnhance{"api/v1/GodWarDungeon/SelectEnhance", "SelectEnhanceRequest"};
// The field speaks of a time change where the path says EnterNewDay, so a search for one wording
// misses the other.
inline constexpr Endpoint kGodWarDungeonEnterNewDay{"api/v1/GodWarDungeon/EnterNewDay",
                                                    "GodWarDungeonTimeChangeRequest"};
// Starts the challenge in the mode's own group; the outcome goes to kGodWarDungeonChallengeResult
// under ComBat.
inline constexpr Endpoint kChallengeGodWarDungeon{"api/v1/GodWarDungeon/Challenge",
                                                  "ChallengeGodWarDungeonRequest"};
// One path holds both spellings: the group is GodWarDungeon and the action has Godwar with a small
// w. The field follows the action.
inline constexpr Endpoint kReceiveGodwarDungeonGrowthFundReward{
    "api/v1/GodWarDungeon/ReceiveGodwarDungeonGrowthFundReward",
    "ReceiveGodwarDungeonGrowthFundRewardRequest"};
inline constexpr Endpoint kQuickReceiveGodwarDungeonGrowthFundReward{
    "api/v1/GodWarDungeon/QuickReceiveGodwarDungeonGrowthFundReward",
    "QuickReceiveGodwarDungeonGrowthFundRewardRequest"};

// The lava secret dungeon, its floor rewards and its growth fund.
inline constexpr Endpoint kChangeLavaSecretDungeonCheats{"api/v1/LavaSecretDungeon/ChangeCheats",
                                                         "ChangeLavaSecretDungeonCheatsRequest"};
// In this group the short path ChangeSkills leaves the dungeon's name to the group, while the
// constant and the field spell it out.
inline constexpr Endpoint kChangeLavaSecretDungeonSkills{"api/v1/LavaSecretDungeon/ChangeSkills",
                                                         "ChangeLavaSecretDungeonSkillsRequest"};
inline constexpr Endpoint kReceiveLavaSecretReward{"api/v1/LavaSecretDungeon/ReceiveReward",
                                                   "ReceiveLavaSecretRewardRequest"};
// The field is ChallengeLavaSecretDungeonRequest. The result entry under ComBat uses
// LavaSecretDungeonChallengeRequest, the same words in another order, so the two are easily
// confused.
inline constexpr Endpoint kChallengeLavaSecretDungeon{"api/v1/LavaSecretDungeon/Challenge",
                                                      "ChallengeLavaSecretDungeonRequest"};
inline constexpr Endpoint kReceiveLavaSecretDungeonGrowthFundReward{
    "api/v1/LavaSecretDungeon/ReceiveLavaSecretDungeonGrowthFundReward",
    "ReceiveLavaSecretDungeonGrowthFundRewardRequest"};
inline constexpr Endpoint kQuickReceiveLavaSecretDungeonGrowthFundReward{
    "api/v1/LavaSecretDungeon/QuickReceiveLavaSecretDungeonGrowthFundReward",
    "QuickReceiveLavaSecretDungeonGrowthFundRewardRequest"};

// The arena: opponents, loadouts, picks, rank rewards, the settlements, the
// battle pass and the power records.
inline constexpr Endpoint kGetAreanPlayerBattleData{"api/v1/Arena/GetAreanPlayerBattleData",
                                                    "GetAreanPlayerBattleDataRequest"};
// A separate request from the one above, whose path and field have "Arean"; neither string of this
// entry mentions the arena beyond its group.
inline constexpr Endpoint kGetPlayerBattleData{"api/v1/Arena/GetPlayerBattleData",
                                               "GetPlayerBattleDataRequest"};
inline constexpr Endpoint kRecordArenaPrepareCheats{"api/v1/Arena/RecordArenaPrepareCheats",
                                                    "RecordArenaPrepareCheatsRequest"};
// The path has PreparSkill and the field PrepareSkill, so the two strings differ by a letter on
// purpose of matching each end's name.
inline constexpr Endpoint kRecordArenaPreparSkill{"api/v1/Arena/RecordArenaPreparSkill",
                                                  "RecordArenaPrepareSkillRequest"};
// Here and in the refresh below the field has "Arene", a word that the path's action does not
// contain.
inline constexpr Endpoint kInitBattlePlayerData{"api/v1/Arena/InitBattlePlayerData",
                                                "InitAreneBattlePlayerDataRequest"};
inline constexpr Endpoint kRefreshBattlePlayerData{"api/v1/Arena/RefreshBattlePlayerData",
                                                   "RefreshAreneBattlePlayerDataRequest"};
// One path serves both the daily and the weekly claim, unlike the update requests below, which are
// split.
inline constexpr Endpoint kArenaReceivedDayOrWeeklyReward{"api/v1/Arena/ArenaReceivedDayOrWeeklyReward",
                                                          "ArenaReceivedDayOrWeeklyRewardRequest"};
// The only arena field that starts with a small letter.
inline constexpr Endpoint kArenaExchangeChallengeToken{"api/v1/Arena/ArenaExchangeChallengeToken",
                                                       "arenaExchangeChallengeTokenRequest"};
inline constexpr Endpoint kGetBattleHistory{"api/v1/Arena/GetBattleHistory", "GetArenaBattleHistoryRequest"};
// The field, UpdateNewDayDataRequest, does not name the arena; the constant adds it because its
// path only shows it in the group.
inline constexpr Endpoint kArenaUpdateNewDayData{"api/v1/Arena/UpdateNewDayData", "UpdateNewDayDataRequest"};
inline constexpr Endpoint kArenaUpdateDayReward{"api/v1/Arena/UpdateDayReward",
                                                "ArenaUpdateDayRewardRequest"};
inline constexpr Endpoint kArenaUpdateWeekReward{"api/v1/Arena/UpdateWeekReward",
                                                 "ArenaUpdateWeekRewardRequest"};
// The week has two requests, its reward and its reset, with separate messages; the day has only
// the reward under this naming.
inline constexpr Endpoint kArenaUpdateWeekReset{"api/v1/Arena/UpdateWeekReset",
                                                "ArenaUpdateWeekResetRequest"};
inline constexpr Endpoint kTestPower{"api/v1/Arena/TestPower", "TestPowerRequest"};
inline constexpr Endpoint kRecordPlayerHistoryHighPower{"api/v1/Arena/RecordPlayerHistoryHighPower",
                                                        "RecordPlayerHistoryHighPowerRequest"};
inline constexpr Endpoint kActiveArenaToken{"api/v1/Arena/ActiveArenaToken", "ActiveArenaTokenRequest"};
// The path's action is just ReceiveTokenReward, while the constant and the field add "Arena". The
// artifact dungeon's token paths carry the full name in the action too.
inline constexpr Endpoint kReceiveArenaTokenReward{"api/v1/Arena/ReceiveTokenReward",
                                                   "ReceiveArenaTokenRewardRequest"};
inline constexpr Endpoint kQuickReceiveArenaTokenReward{"api/v1/Arena/QuickReceiveTokenReward",
                                                        "QuickReceiveArenaTokenRewardRequest"};

// The leaderboards.
inline constexpr Endpoint kGetLeaderBoardByRange{"api/v1/Leaderboard/GetLeaderBoardByRange",
                                                 "GetLeaderboardRequest"};
// The three leaderboard reads share GetLeaderboardRequest, so the path selects the kind of read.
// The capitals vary inside one entry: the group and the field have Leaderboard, the action has
// LeaderBoard.
inline constexpr Endpoint kGetLeaderBoardByIDs{"api/v1/Leaderboard/GetLeaderBoardByIDs",
                                               "GetLeaderboardRequest"};
inline constexpr Endpoint kGetLeaderBoard{"api/v1/Leaderboard/GetLeaderBoard", "GetLeaderboardRequest"};

// The player profile.
inline constexpr Endpoint kIndividuationRename{"api/v1/Individuation/Rename", "RenameRequest"};
// The fields in this group mostly leave out "Individuation", so the constant's prefix and the
// path's group are what mark them as profile requests.
inline constexpr Endpoint kIndividuationReplaceHeadPortrait{"api/v1/Individuation/ReplaceHeadPortrait",
                                                            "ReplaceHeadPortraitRequest"};
inline constexpr Endpoint kIndividuationReplaceHeadFrame{"api/v1/Individuation/ReplaceHeadFrame",
                                                         "ReplaceHeadFrameRequest"};
// Not the same as Rename above: the nickname has its own path and message, and its own past-due
// request below.
inline constexpr Endpoint kIndividuationReplaceNickName{"api/v1/Individuation/ReplaceNickName",
                                                        "ReplaceNickNameRequest"};
inline constexpr Endpoint kIndividuationEnterNewDay{"api/v1/Individuation/EnterNewDay",
                                                    "IndividuationEnterNewDayRequest"};
inline constexpr Endpoint kIndividuationNickNamePastDue{"api/v1/Individuation/NickNamePastDue",
                                                        "NickNamePastDueRequest"};
inline constexpr Endpoint kIndividuationHeadFramePastDue{"api/v1/Individuation/HeadFramePastDue",
                                                         "HeadFramePastDueRequest"};

// The admin tools: versions, notices, agreements, switches, gift packs and their codes.
inline constexpr Endpoint kVersionCreateOrUpdate{"api/v1/version/CreateOrUpdate", "createOrUpdateVersionReq"};
inline constexpr Endpoint kVersionGetAll{"api/v1/version/GetAll", ""};
// The action is a small-letter "delete", as for notices, agreements and gift packs; CreateOrUpdate
// and GetAll are capitalized.
inline constexpr Endpoint kVersionDelete{"api/v1/version/delete", "deleteVersionReq"};
inline constexpr Endpoint kNoticeCreateOrUpdate{"api/v1/notice/CreateOrUpdate", "createOrUpdateNoticeReq"};
inline constexpr Endpoint kNoticeGetAll{"api/v1/notice/GetAll", ""};
inline constexpr Endpoint kNoticeDelete{"api/v1/notice/delete", "deleteNoticeReq"};
inline constexpr Endpoint kAgreementCreateOrUpdate{"api/v1/agreement/CreateOrUpdate",
                                                   "createOrUpdateAgreementReq"};
inline constexpr Endpoint kAgreementGetAll{"api/v1/agreement/GetAll", ""};
inline constexpr Endpoint kAgreementDelete{"api/v1/agreement/delete", "deleteAgreementReq"};
// Capital "Get", where the version, notice, agreement and gift pack reads use a small "get".
inline constexpr Endpoint kFunctionGet{"api/v1/function/Get", "getFunctionReq"};
inline constexpr Endpoint kFunctionCreateOrUpdate{"api/v1/function/CreateOrUpdate",
                                                  "createOrUpdateFunctionReq"};
// Capitalized as well, unlike the other delete paths, so these strings cannot be built from a
// common pattern.
inline constexpr Endpoint kFunctionDelete{"api/v1/function/Delete", "deleteFunctionReq"};
// Codes are only created here, under GiftPackCode; the pack they belong to is edited through the
// GiftPack entries that follow.
inline constexpr Endpoint kGiftPackCodeCreate{"api/v1/GiftPackCode/create", "createGiftPackCodeReq"};
inline constexpr Endpoint kGiftPackCreateOrUpdate{"api/v1/GiftPack/CreateOrUpdate",
                                                  "createOrUpdateGiftPackReq"};
inline constexpr Endpoint kGiftPackGet{"api/v1/GiftPack/get", "getGiftPackReq"};
inline constexpr Endpoint kGiftPackGetAll{"api/v1/GiftPack/GetAll", ""};
inline constexpr Endpoint kGiftPackDelete{"api/v1/GiftPack/delete", "deleteGiftPackReq"};
// The channel SDKs' account and content services.
inline constexpr Endpoint kVarnVerifyAccount{"api/v1/varn/VerifyAccount", "varnVerifyAccountReq"};
// The path spells the channel "ueight" and the fields use u8, with a capital U in this one because
// it stands inside the name.
inline constexpr Endpoint kUeightGetToken{"api/v1/ueight/GetToken", "getU8TokenReq"};
inline constexpr Endpoint kUeightVerifyAccount{"api/v1/ueight/VerifyAccount", "u8VerifyAccountReq"};
inline constexpr Endpoint kUeightReport{"api/v1/ueight/report", "u8ReportReq"};
inline constexpr Endpoint kUeightMsgSecCheck{"api/v1/ueight/MsgSecCheck", "u8MsgSecCheckReq"};
inline constexpr Endpoint kWechatGetSession{"api/v1/wechat/GetSession", "getWeChatSessionReq"};
inline constexpr Endpoint kWechatGetAppUserData{"api/v1/wechat/GetAppUserData", "getWeChatAppUserDataReq"};
// The field starts with "weChat" and the path has "wechat". ueight has a check of the same name
// with its own field, so the two are not shared.
inline constexpr Endpoint kWechatMsgSecCheck{"api/v1/wechat/MsgSecCheck", "weChatMsgSecCheckReq"};
inline constexpr Endpoint kWechatGetAppData{"api/v1/wechat/GetAppData", "getWeChatAppDataReq"};
inline constexpr Endpoint kByteGetSession{"api/v1/byte/GetSession", "getByteSessionReq"};
inline constexpr Endpoint kByteGetecpm{"api/v1/byte/getecpm", ""};
// The ad records and the account binding and profile reads.
inline constexpr Endpoint kAdGetADInfos{"api/v1/ad/GetADInfos", "getADInfoReq"};
inline constexpr Endpoint kAdUpdateADInfo{"api/v1/ad/UpdateADInfo", "updateADInfoReq"};
// Binding carries the login message, so a change to loginReq reaches register, login and bind
// together.
inline constexpr Endpoint kUserBind{"api/v1/user/bind", "loginReq"};
inline constexpr Endpoint kUserGetGravityUserData{"api/v1/user/GetGravityUserData", ""};
inline constexpr Endpoint kUserGetUserInfo{"api/v1/user/GetUserInfo", ""};

// The shop: draws, ad payouts, the travelling merchant, the black market, energy and its day.
inline constexpr Endpoint kGetShopData{"api/v1/shop/GetShopData", "GetShopDataRequest"};
inline constexpr Endpoint kShopSingleLottery{"api/v1/shop/SingleLottery", "ShopSingleLotteryRequest"};
// Single and multiple draws have separate messages, so a draw count does not turn one into the
// other.
inline constexpr Endpoint kShopMultipleLottery{"api/v1/shop/MultipleLottery", "ShopMultipleLotteryRequest"};
// The same field as kTaskWatchAd; the path decides whether the shop or the task group handles it.
inline constexpr Endpoint kShopWatchResAd{"api/v1/shop/WatchResAd", "ShopWatchAdRequest"};
// The path and the constant have "Exchang" and the field has "Exchange". kExchangeHeiShiRes below
// uses the full word in both.
inline constexpr Endpoint kExchangXingShangRes{"api/v1/shop/ExchangXingShangRes",
                                               "ExchangeXingShangResRequest"};
inline constexpr Endpoint kRefreshXingShangRes{"api/v1/shop/RefreshXingShangRes",
                                               "RefreshXingShangResRequest"};
inline constexpr Endpoint kShopEnterNewDay{"api/v1/shop/EnterNewDay", "ShopEnterNewDayRequest"};
inline constexpr Endpoint kExchangeHeiShiRes{"api/v1/shop/ExchangeHeiShiRes", "ExchangeHeiShiResRequest"};
// The merchant's visit goes out as the empty ad request, not as its own message.
inline constexpr Endpoint kEnterXingShang{"api/v1/shop/EnterXingShang", "WatchAdRequest"};
// The field repeats the action and has no "Request" ending, unlike the rest of the shop's fields.
inline constexpr Endpoint kPurchaseByVell{"api/v1/shop/PurchaseByVell", "PurchaseByVell"};
inline constexpr Endpoint kBuyEnergy{"api/v1/shop/BuyEnergy", "BuyEnergyRequest"};
// Only "Enter" separates this from the purchase above; both strings change with it.
inline constexpr Endpoint kEnterBuyEnergy{"api/v1/shop/EnterBuyEnergy", "EnterBuyEnergyRequest"};

// The privilege level's one-time gift: its path is written whole.
inline constexpr Endpoint kPrivilegeBuyGift{"api/v1/privilege/BuyPrivilegeGift", "privilegBuyGirtRequest"};

// The mall.
inline constexpr Endpoint kPurchaseGoods{"api/v1/mall/PurchaseGoods", "PurchaseGoodsRequest"};

}  // namespace Oru::Endpoints

#pragma once
#include <cstdint>
#include <memory>

#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"

namespace App::Runtime::Growth::Test {

// The progress of other features that the vein system reads, each from a
// number the test owns.
class TestChapters final : public Common::IChapterQueries {
public:
    // The pointer is not owned and is read on each call, so the number must outlive this object.
    explicit TestChapters(const std::int32_t* passed) : passed_(passed) {}
    std::int32_t PassHighestChapter() const override { return *passed_; }
    // The chapter being played is the one after the highest passed: 4 passed gives 5.
    std::int32_t PassingChapter() const override { return *passed_ + 1; }

private:
    const std::int32_t* passed_;
};

class TestEliteChapters final : public Common::IEliteChapterQueries {
public:
    explicit TestEliteChapters(const std::int32_t* passed) : passed_(passed) {}
    std::int32_t PassHighestChapter() const override { return *passed_; }

private:
    const std::int32_t* passed_;
};

class TestPrivilege final : public Common::IPrivilegeQueries {
public:
    explicit TestPrivilege(const std::int32_t* level) : level_(level) {}
    bool IsHasRedDot() const override { return false; }
    std::int32_t PrivilegeLevel() const override { return *level_; }
    std::int32_t EnergyLimit() const override { return 0; }
    const cfg::Shop::PrivilegeCfg* CurPrivilegeCfg() const override { return nullptr; }
    void UpdatePrivilegeGiftState(std::int64_t) override {}

private:
    const std::int32_t* level_;
};

// Registers the three over the architecture's own, before its systems start.
template <class A>
void UseProgress(A& a, const std::int32_t* chapter, const std::int32_t* elite,
                 const std::int32_t* privilege) {
    // A null chapter pointer keeps the chapter queries already registered. The other two are
    // registered regardless, so their pointers must be valid whenever they are queried.
    if (chapter) a.template RegisterUtility<Common::IChapterQueries>(std::make_shared<TestChapters>(chapter));
    a.template RegisterUtility<Common::IEliteChapterQueries>(std::make_shared<TestEliteChapters>(elite));
    a.template RegisterUtility<Common::IPrivilegeQueries>(std::make_shared<TestPrivilege>(privilege));
}

}  // namespace App::Runtime::Growth::Test

#include "tarvex/utilities/SRegistry.h"
#include "TestSupport.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace
{
// A factory as plug-ins define them: an entry with something to make.
class NumberFactory : public SRegistryEntry
{
public:
    NumberFactory(const std::string& name, int number)
        : SRegistryEntry(name, "Number", true), m_iNumber(number)
    {
    }
    int Make() const { return m_iNumber; }

private:
    int m_iNumber;
};

class SRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override { SRegistry::Destroy(); }
    void TearDown() override { SRegistry::Destroy(); }
};

TEST_F(SRegistryTest, FindsAConstructedEntryByNameAndCategory)
{
    const NumberFactory seven("Seven", 7);
    SRegistryEntry& entry = SRegistry::Instance().GetEntry("Seven", "Number");
    EXPECT_EQ(&entry, &seven);
    auto* factory = dynamic_cast<NumberFactory*>(&entry);
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory->Make(), 7);
}

struct MissCase
{
    const char* szName;
    const char* szLookupName;
    const char* szLookupCategory;
};

const MissCase MISS_CASES[] = {
    {"unknown name", "Eight", "Number"},
    {"known name in another category", "Seven", "Controller"},
    {"names differ in case", "seven", "Number"},
    {"empty name", "", "Number"},
};

class SRegistryMissTest : public SRegistryTest, public ::testing::WithParamInterface<MissCase>
{
};

TEST_P(SRegistryMissTest, ThrowsWithTheNameAndCategory)
{
    const NumberFactory seven("Seven", 7);
    const MissCase& c = GetParam();
    EXPECT_FALSE(SRegistry::Instance().HasEntry(c.szLookupName, c.szLookupCategory));
    try
    {
        SRegistry::Instance().GetEntry(c.szLookupName, c.szLookupCategory);
        ADD_FAILURE() << "no exception";
    }
    catch (const SRegistryException& e)
    {
        EXPECT_EQ(e.GetName(), c.szLookupName);
        EXPECT_EQ(e.GetCategory(), c.szLookupCategory);
        EXPECT_EQ(std::string(e.what()), std::string("No entry \"") + c.szLookupName +
                                             "\" in the registry category \"" + c.szLookupCategory + "\"");
    }
}

INSTANTIATE_TEST_SUITE_P(Misses, SRegistryMissTest, ::testing::ValuesIn(MISS_CASES), CaseName());

TEST_F(SRegistryTest, ListsACategoryInRegistrationOrder)
{
    const NumberFactory two("Two", 2);
    const SRegistryEntry other("GCode", "Interpreter", true);
    const NumberFactory one("One", 1);
    EXPECT_EQ(SRegistry::Instance().GetNames("Number"), (std::list<std::string>{"Two", "One"}));
    EXPECT_EQ(SRegistry::Instance().GetNames("Interpreter"), std::list<std::string>{"GCode"});
    EXPECT_TRUE(SRegistry::Instance().GetNames("Comm").empty());
}

TEST_F(SRegistryTest, DestroyedEntryIsNoLongerFound)
{
    auto entry = std::make_unique<NumberFactory>("Gone", 1);
    EXPECT_TRUE(SRegistry::Instance().HasEntry("Gone", "Number"));
    entry.reset();
    EXPECT_FALSE(SRegistry::Instance().HasEntry("Gone", "Number"));
    EXPECT_TRUE(SRegistry::Instance().GetNames("Number").empty());
}

TEST_F(SRegistryTest, FirstRegisteredOfTwoEqualNamesWinsUntilItGoes)
{
    auto first = std::make_unique<NumberFactory>("Twin", 1);
    const NumberFactory second("Twin", 2);
    EXPECT_EQ(&SRegistry::Instance().GetEntry("Twin", "Number"), first.get());
    first.reset();
    EXPECT_EQ(&SRegistry::Instance().GetEntry("Twin", "Number"), &second);
}

TEST_F(SRegistryTest, OnlyConstructedEntriesRegisterThemselves)
{
    SRegistryEntry manual("Manual", "Number", false);
    EXPECT_FALSE(SRegistry::Instance().HasEntry("Manual", "Number"));
    SRegistry::Instance().Register(manual);
    SRegistry::Instance().Register(manual);
    EXPECT_EQ(SRegistry::Instance().GetNames("Number"), std::list<std::string>{"Manual"});

    const NumberFactory original("Original", 3);
    const NumberFactory copy(original);
    EXPECT_EQ(copy.GetName(), "Original");
    EXPECT_EQ(copy.GetCategory(), "Number");
    EXPECT_TRUE(copy.IsAutoRegistered());
    EXPECT_EQ(&SRegistry::Instance().GetEntry("Original", "Number"), &original);
    EXPECT_EQ(SRegistry::Instance().GetNames("Number"), (std::list<std::string>{"Manual", "Original"}));
}

TEST_F(SRegistryTest, DestroyForgetsEveryEntry)
{
    auto survivor = std::make_unique<NumberFactory>("Survivor", 1);
    SRegistry::Destroy();
    EXPECT_FALSE(SRegistry::Instance().HasEntry("Survivor", "Number"));
    SRegistry::Destroy();
    survivor.reset(); // its registry is gone: nothing to remove it from
    EXPECT_TRUE(SRegistry::Instance().GetNames("Number").empty());
}

TEST_F(SRegistryTest, RegistersAndFindsFromManyThreads)
{
    constexpr int THREADS = 4;
    constexpr int ROUNDS = 200;
    const NumberFactory steady("Steady", 1);
    std::atomic<int> misses{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back(
            [&misses, t]
            {
                for (int i = 0; i < ROUNDS; ++i)
                {
                    const NumberFactory passing("Passing" + std::to_string(t), i);
                    if (!SRegistry::Instance().HasEntry("Passing" + std::to_string(t), "Number") ||
                        !SRegistry::Instance().HasEntry("Steady", "Number"))
                        ++misses;
                    SRegistry::Instance().GetNames("Number");
                }
            });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(misses.load(), 0);
    EXPECT_EQ(SRegistry::Instance().GetNames("Number"), std::list<std::string>{"Steady"});
}
} // namespace

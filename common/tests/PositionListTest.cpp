/*
 * Checks a list that holds positions by pointer and owns them. Clearing, destroying or assigning
 * to the list deletes its elements, which FCountedPosition makes visible through a counter. Copies
 * hold new elements of their own, and null pointers are kept as entries.
 */
#include "tarvex/common/PositionList.h"

#include "tarvex/common/PosSparse.h"

#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

namespace
{
// Counts how many elements are alive, so that deletion by the list shows.
class FCountedPosition : public FPosition
{
public:
    // The element keeps a pointer to the caller's counter, so the counter must outlive the list;
    // the tests declare it first.
    FCountedPosition(double x, int& alive) : FPosition(x, 0, 0, 0), m_piAlive(&alive) { ++*m_piAlive; }
    ~FCountedPosition() override { --*m_piAlive; }

private:
    int* m_piAlive;
};

std::vector<double> XValues(const FPositionList& list)
{
    std::vector<double> values;
    // Each element is dereferenced, so the list must not contain null.
    for (const FPosition* position : list)
        values.push_back(position->GetValue(0));
    return values;
}

TEST(FPositionList, DeletesItsElementsThroughTheVirtualDestructor)
{
    int alive = 0;
    {
        FPositionList list;
        list.push_back(new FCountedPosition(1, alive));
        list.push_back(new FCountedPosition(2, alive));
        ASSERT_EQ(alive, 2);
        list.Clear();
        EXPECT_EQ(alive, 0);
        EXPECT_TRUE(list.empty());
        // This element is left in the list, so only the list's destructor at the end of the scope
        // can bring the count back to 0.
        list.push_back(new FCountedPosition(3, alive));
    }
    EXPECT_EQ(alive, 0);
}

TEST(FPositionList, CopyIsDeepAndPlain)
{
    FPositionList original;
    FPosSparse* sparse = new FPosSparse;
    sparse->SetValue(0, 1.5);
    original.push_back(sparse);
    original.push_back(new FPosition(2, 3, 4, 5));

    const FPositionList copy(original);
    ASSERT_EQ(copy.size(), 2u);
    EXPECT_NE(copy.front(), original.front());
    // The sparse element comes out as a plain position with the same components.
    EXPECT_EQ(typeid(*copy.front()), typeid(FPosition));
    EXPECT_DOUBLE_EQ(copy.front()->GetValue(0), 1.5);
    EXPECT_DOUBLE_EQ(copy.front()->GetValue(1), 0.0);
    EXPECT_TRUE(*copy.back() == FPosition(2, 3, 4, 5));

    // A change to the original after copying shows whether the two lists share an element.
    original.front()->SetValue(0, 99);
    EXPECT_DOUBLE_EQ(copy.front()->GetValue(0), 1.5);
}

TEST(FPositionList, AssignmentReplacesTheElementsAndSelfAssignmentKeepsThem)
{
    int alive = 0;
    FPositionList source;
    source.push_back(new FPosition(7, 0, 0, 0));
    source.push_back(new FPosition(8, 0, 0, 0));

    FPositionList target;
    target.push_back(new FCountedPosition(1, alive));
    target = source;
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(XValues(target), (std::vector<double>{7, 8}));

    FPositionList& same = target;
    // Deleting the old elements before copying the source would lose both values here, since
    // source and target are the same list.
    target = same;
    EXPECT_EQ(XValues(target), (std::vector<double>{7, 8}));
}

TEST(FPositionList, NullElementsKeepTheirPlaceInACopy)
{
    FPositionList list;
    list.push_back(nullptr);
    list.push_back(new FPosition(1, 0, 0, 0));
    const FPositionList copy(list);
    ASSERT_EQ(copy.size(), 2u);
    EXPECT_EQ(copy.front(), nullptr);
    EXPECT_DOUBLE_EQ(copy.back()->GetValue(0), 1.0);
}
} // namespace

#pragma once

#include "tarvex/commands/Command.h"
#include "tarvex/commands/CommandSet.h"
#include "tarvex/common/BitGroup.h"
#include "tarvex/common/Message.h"
#include "tarvex/common/PositionList.h"
#include "tarvex/generator/RunningTime.h"
#include "tarvex/messages/MsgUpdates.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <typeinfo>

class FProgramFile;

// The message tables are spread over several test files, one per family of
// classes, and share the fixtures below; so these live outside any unnamed
// namespace.

// Messages only point at a program file, never look into it, so any address
// stands for one.
inline const FProgramFile* SomeProgramFile()
{
    alignas(std::max_align_t) static const unsigned char s_storage[16] = {};
    return reinterpret_cast<const FProgramFile*>(s_storage);
}

// One row per message class: a factory that makes an instance whose fields
// hold values other than zero, false, empty or what construction alone gives,
// and a comparison of two instances field by field. A new class is covered by
// adding its row; one that inherits its base's Clone fails it.
struct CloneCase
{
    const char* szName;
    std::function<std::unique_ptr<FMessage>()> make;
    std::function<void(const FMessage&, const FMessage&)> expectSameFields;
    // Copy-assigns the second message, of the row's class, to the first.
    std::function<void(FMessage&, const FMessage&)> assign;
};

template <class T>
CloneCase Row(const char* name, std::function<std::unique_ptr<T>()> make,
              std::function<void(const T&, const T&)> expectSameFields)
{
    return {name, [make] { return std::unique_ptr<FMessage>(make()); },
            [expectSameFields](const FMessage& original, const FMessage& copy)
            {
                const T* typedOriginal = dynamic_cast<const T*>(&original);
                const T* typedCopy = dynamic_cast<const T*>(&copy);
                ASSERT_NE(typedOriginal, nullptr);
                ASSERT_NE(typedCopy, nullptr) << "the copy is not a " << typeid(T).name();
                expectSameFields(*typedOriginal, *typedCopy);
            },
            [](FMessage& target, const FMessage& source)
            { dynamic_cast<T&>(target) = dynamic_cast<const T&>(source); }};
}

// A class without fields of its own: only the identifier and the type.
template <class T> CloneCase FieldlessRow(const char* name)
{
    return Row<T>(
        name, [] { return std::make_unique<T>(); }, [](const T&, const T&) {});
}

class MessageClone : public ::testing::TestWithParam<CloneCase>
{
};

// One row per message class: a factory, the message identifier and the
// second identifier of its family (0 outside the families).
struct IdentifierCase
{
    const char* szName;
    std::function<std::unique_ptr<FMessage>()> make;
    unsigned int uID;
    unsigned int uSecondID;
};

class MessageIdentifiers : public ::testing::TestWithParam<IdentifierCase>
{
};

// Owned sub-objects compare as equal values held at different addresses: a
// copy that shared them with its original would leave one of the two
// pointing at freed memory.
void ExpectSameCommand(const FCommand& original, const FCommand& copy);
void ExpectSameCommandSet(const FCommandSet& original, const FCommandSet& copy);
void ExpectSamePositionList(const FPositionList& original, const FPositionList& copy);

void ExpectSameBitGroup(const FBitGroup& original, const FBitGroup& copy);
void ExpectSameRunningTime(const FRunningTime& original, const FRunningTime& copy);

// Two command classes with line number and unique identifier set, so that a
// clone made through the wrong class, or a lost field, shows. The caller owns
// the command.
FCommand* NewPauseCommand(int line);
FCommand* NewDwellCommand(int line);

// `count` lines with those of `on` switched on.
FBitGroup LinesOn(int count, std::initializer_list<int> on);

// A successful scan with every field away from what construction gives.
std::unique_ptr<FMsgUpdateScanComplete> MakeScanComplete();
void ExpectSameScanComplete(const FMsgUpdateScanComplete& original, const FMsgUpdateScanComplete& copy);

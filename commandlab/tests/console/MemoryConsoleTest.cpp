/*
 * Exercises a console whose keys come from a script, whose sounds and delays go to an event list
 * and whose random numbers come from a seed. ReadKey takes from the script, asks the refill once
 * that is empty, and throws ScriptEnded when nothing more comes. Exit is an exception too, so a
 * test can catch it and look at the code.
 */
#include "commandlab/console/memory/MemoryConsole.h"

#include "commandlab/console/services/Keys.h"

#include <gtest/gtest.h>

namespace commandlab {

namespace {

TEST(MemoryConsoleKeys, ScriptIsReadInOrderWithExtendedKeysAsZeroAndScanCode) {
    MemoryConsole console;
    console.AddKeys("a" + key::Extended(key::scan::kRight) + "\r");
    // The extended key counts as two characters, 0 and 'M', hence four in all.
    EXPECT_EQ(console.KeysLeft(), 4u);
    EXPECT_EQ(console.ReadKey(), 'a');
    EXPECT_EQ(console.ReadKey(), 0);
    EXPECT_EQ(console.ReadKey(), 'M');
    EXPECT_EQ(console.ReadKey(), key::kEnter);
    EXPECT_EQ(console.KeysRead(), 4u);
    EXPECT_EQ(console.KeysLeft(), 0u);
}

TEST(MemoryConsoleKeys, ScriptEndEndsTheRun) {
    MemoryConsole console;
    EXPECT_THROW(console.ReadKey(), ScriptEnded);
    // Running out is not final: keys added after the throw are read as usual.
    console.AddKeys("x");
    EXPECT_EQ(console.ReadKey(), 'x');
    EXPECT_THROW(console.ReadKey(), ScriptEnded);
}

TEST(MemoryConsoleKeys, RefillIsAskedOnlyWhenTheScriptIsEmpty) {
    MemoryConsole console;
    int calls = 0;
    console.SetRefill([&](MemoryConsole& c) {
        ++calls;
        c.AddKeys(calls == 1 ? "12" : "3");
        // The third call adds a key as well, but its false result ends the run before that key is
        // read.
        return calls < 3;
    });
    console.AddKeys("0");
    EXPECT_EQ(console.ReadKey(), '0');
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(console.ReadKey(), '1');
    EXPECT_EQ(console.ReadKey(), '2');
    EXPECT_EQ(console.ReadKey(), '3');
    EXPECT_EQ(calls, 2);
    // The third refill says the student is done.
    EXPECT_THROW(console.ReadKey(), ScriptEnded);
    EXPECT_EQ(calls, 3);
}

TEST(MemoryConsoleKeys, RefillThatAddsNothingEndsTheRunInsteadOfHanging) {
    MemoryConsole console;
    // Returning true promises keys; with none added ReadKey must give up, or it would ask forever.
    console.SetRefill([](MemoryConsole&) { return true; });
    EXPECT_THROW(console.ReadKey(), ScriptEnded);
}

TEST(MemoryConsoleSound, TonesAndDelaysAreRecordedInOrder) {
    MemoryConsole console;
    console.Sound(1500);
    console.Delay(400);
    console.NoSound();
    const std::vector<SoundEvent> expected = {{SoundEvent::Kind::Sound, 1500},
                                              {SoundEvent::Kind::Delay, 400},
                                              {SoundEvent::Kind::NoSound, 0}};
    EXPECT_EQ(console.Events(), expected);
    console.ClearEvents();
    EXPECT_TRUE(console.Events().empty());
}

TEST(MemoryConsoleRandom, SeededSequenceRepeatsAndStaysInUnitInterval) {
    MemoryConsole first(42), second(42), other(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const double a = first.Random();
        EXPECT_EQ(a, second.Random());
        EXPECT_GE(a, 0.0);
        EXPECT_LT(a, 1.0);
        differs = differs || a != other.Random();
    }
    EXPECT_TRUE(differs);
    // Both generators have made 1000 draws by now, so their next values match only if Randomize
    // leaves the sequence alone.
    first.Randomize();
    EXPECT_EQ(first.RandomizeCalls(), 1);
    EXPECT_EQ(first.Random(), second.Random()); // the test's seed is kept
}

TEST(MemoryConsoleExit, ExitIsObservableWithItsCode) {
    MemoryConsole console;
    try {
        console.Exit(3);
        // Reached only if Exit comes back to its caller instead of throwing.
        FAIL() << "Exit returned";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.code, 3);
    }
}

} // namespace

} // namespace commandlab

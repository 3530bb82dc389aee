// The table of commands that Help > Keys and the README show.

#include "commands/command_keys.h"

#include <gtest/gtest.h>

#include <string>

TEST(CommandKeyTable, NamesTheArrowKeysAndEveryLetterOnceInOrder) {
    ASSERT_EQ(std::string(CommandKeyTable[0].key), ArrowKeysName);
    std::string letters;
    for (size_t i = 1; i < CommandKeyTable.size(); ++i) {
        const std::string key = CommandKeyTable[i].key;
        ASSERT_EQ(key.size(), 1u) << key;
        letters += key;
        EXPECT_STRNE(CommandKeyTable[i].command, "") << key;
    }
    EXPECT_EQ(letters, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

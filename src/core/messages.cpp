#include "core/game_view.h"

void CTellur2View::EchoInput(const std::string& text, bool append) {
    if (append)
        messageLines[currentLine] += text;
    else
        messageLines[currentLine] = text;
}

void CTellur2View::PrintMessage(const std::string& text, bool append) {
    EchoInput(text, append);
    if (currentLine < 3) {
        ++currentLine;
    } else {
        messageLines[0] = messageLines[1];
        messageLines[1] = messageLines[2];
        messageLines[2] = messageLines[3];
    }
    messageLines[currentLine] = CommandPrompt;
    if (text == "PASS") passedTurn = 1;
}

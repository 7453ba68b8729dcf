/*
 * Maps three chosen option buttons to a verdict and proves at compile time that the map is
 * complete. showVerdict walks the table and compares names with the form's buttons; the checks
 * below use answersOfQuestion to turn the same names into positions. As a frame has one selected
 * answer at most, no more than one rule can hold at a click, and with a question unanswered none
 * does, so Label4 keeps its text.
 */
#pragma once

// Which verdict each combination of answers earns. One rule for each choice of
// one answer per question; question 1 varies slowest, question 3 fastest.

#include <array>
#include <string_view>

namespace quiz {

struct VerdictRule {
    // Counts from 1 and serves the compile-time check; showVerdict goes by the answers alone.
    int number;
    std::array<std::string_view, 3> answers; // the option buttons chosen in questions 1, 2 and 3
    // A view of a string literal, which lives as long as the program.
    std::u16string_view verdict;
};

// Rules are checked in this order on every click, all of them; the last one
// that holds wins.
inline constexpr auto verdictTable = std::to_array<VerdictRule>({
    {1, {"Option1", "Option4", "Option7"}, u"Ты ещё не Хрумзик!"},
    {2, {"Option1", "Option4", "Option8"}, u"Тебе до Хрумзика ещё далеко!"},
    {3, {"Option1", "Option4", "Option9"}, u"Тебе осталось немного!"},
    {4, {"Option1", "Option5", "Option7"}, u"До Хрумзика тебе срать да срать!"},
    {5, {"Option1", "Option5", "Option8"}, u"Тебе не быть Хрумзиком!"},
    {6, {"Option1", "Option5", "Option9"}, u"Ты почти Хрумзик!"},
    {7, {"Option1", "Option6", "Option7"}, u"Ты близок!"},
    {8, {"Option1", "Option6", "Option8"}, u"Ещё немного!"},
    {9, {"Option1", "Option6", "Option9"}, u"Тебе осталось ну совсем чуть чуть!"},
    {10, {"Option2", "Option4", "Option7"}, u"Ты ещё мал для Хрумзика!"},
    {11, {"Option2", "Option4", "Option8"}, u"Куда тебе до Хрумзика!"},
    {12, {"Option2", "Option4", "Option9"}, u"Ты ещё не дорос до звания Хрумзика!"},
    {13, {"Option2", "Option5", "Option7"}, u"Не лезь в Хрумзики!"},
    {14, {"Option2", "Option5", "Option8"}, u"Слушай, на фига ты сюда вошёл!"},
    {15, {"Option2", "Option5", "Option9"}, u"Слушай, хватит строить из себя Хрумзика!"},
    {16, {"Option2", "Option6", "Option7"}, u"Ты очень близок!"},
    {17, {"Option2", "Option6", "Option8"}, u"Ты очень далёк!"},
    {18, {"Option2", "Option6", "Option9"}, u"Ну надо же, как близко!"},
    {19, {"Option3", "Option4", "Option7"}, u"Тебе надо ещё немного подучиться!"},
    {20, {"Option3", "Option4", "Option8"}, u"Не быть тебе Хрумзиком!"},
    {21, {"Option3", "Option4", "Option9"}, u"Горячо!"},
    {22, {"Option3", "Option5", "Option7"}, u"Холодно!"},
    {23, {"Option3", "Option5", "Option8"}, u"Не обморозься!"},
    {24, {"Option3", "Option5", "Option9"}, u"Ты близок к победе!"},
    {25, {"Option3", "Option6", "Option7"}, u"Ну! Ещё капельку! Ну, ну!"},
    {26, {"Option3", "Option6", "Option8"}, u"Ты смальца прокосил!"},
    {27, {"Option3", "Option6", "Option9"},
     u"ХРУМЗИК! ЭТА ПРОГРАММА НЕ ПРЕДНАЗНАЧЕНА ДЛЯ ТЕБЯ! БЫСТРО ВЫШЕЛ ОТСЕДОВА!"},
});

// The answers of each question, in the order of their positions.
inline constexpr std::array<std::array<std::string_view, 3>, 3> answersOfQuestion{{
    {"Option1", "Option2", "Option3"},
    {"Option4", "Option5", "Option6"},
    {"Option7", "Option8", "Option9"},
}};

namespace tablecheck {

// Takes the question from 0 to 2 but answers from 1 to 3, or 0 when the name is not among that
// question's answers: positionOf(0, "Option4") is 0.
constexpr int positionOf(int question, std::string_view answer)
{
    for (int i = 0; i < 3; ++i)
        if (answersOfQuestion[question][i] == answer)
            return i + 1;
    return 0;
}

// Ties three things together: the place in the table, the number and the answers. Rule 16 has
// positions 2, 3 and 1, giving 9 * 1 + 3 * 2 + 1 = 16.
constexpr bool numberedByAnswers()
{
    int expected = 1;
    for (const VerdictRule &rule : verdictTable) {
        const int i1 = positionOf(0, rule.answers[0]);
        const int i2 = positionOf(1, rule.answers[1]);
        const int i3 = positionOf(2, rule.answers[2]);
        // The zero tests are needed because an unknown name could still fit the formula: positions
        // 1, 2 and 0 give 0 + 3 + 0 = 3, the number of a real rule.
        if (i1 == 0 || i2 == 0 || i3 == 0 || rule.number != expected++)
            return false;
        // Catches answers swapped between two rules, which the running count alone would let
        // through.
        if (rule.number != 9 * (i1 - 1) + 3 * (i2 - 1) + i3)
            return false;
    }
    return true;
}

constexpr bool verdictsDiffer()
{
    // Starting j after i compares each pair once and keeps a rule from being compared with itself.
    for (std::size_t i = 0; i < verdictTable.size(); ++i)
        for (std::size_t j = i + 1; j < verdictTable.size(); ++j)
            if (verdictTable[i].verdict == verdictTable[j].verdict)
                return false;
    return true;
}

} // namespace tablecheck

// The numbering check alone would accept a table cut short at its end, since the remaining rules
// still count up from 1.
static_assert(verdictTable.size() == 27, "one rule for each of the 3 x 3 x 3 combinations");
static_assert(tablecheck::numberedByAnswers(), "rules in order, question 1 slowest, question 3 fastest");
static_assert(tablecheck::verdictsDiffer());

} // namespace quiz

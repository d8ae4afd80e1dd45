#pragma once
// Short constructors for the tests' own small scene tables, so that a scene
// reads almost like its story file:
//
//   Scene{"J03", {add(score, -1), colour(10), blank(), line("..."), blank()},
//         std::nullopt, {go(menuOf("J01"))}}
//   Scene{"J13", {add(score, 1), colour(10), blank(), line("...")},
//         keyMenu({}, usualOptions({option("J", " J = ..."), option("K", " K = ...")}),
//                 " ( J, K ) : ", {key("J", to("J15")), key("K", to("J14"))},
//                 again(EntryPoint::Entry)),
//         {}}

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene.h"

namespace pavis::dsl {

inline constexpr Var score = Var::Score, tally = Var::Tally, poolStart = Var::PoolStart, draw = Var::Draw,
                     pool = Var::Pool, flagA = Var::FlagA, flagB = Var::FlagB, flagC = Var::FlagC,
                     repeatCount = Var::RepeatCount, numericAnswer = Var::NumericAnswer;

// --- targets ---------------------------------------------------------------
Target to(std::string_view id);
Target menuOf(std::string_view id);
Target optionsOf(std::string_view id);

// --- conditions ------------------------------------------------------------
Condition is(Var v, Relation r, float constant);
Condition eq(Var v, float c);
Condition ne(Var v, float c);
Condition le(Var v, float c);
Condition ge(Var v, float c);
Condition answerIs(std::string_view key);

// --- steps -----------------------------------------------------------------
Step colour(int c);
Step blank();
Step line(std::string_view text);
Step composite(std::string_view first, std::vector<std::pair<Var, std::string>> parts);
Step option(std::string_view key, std::string_view text);
Step when(Condition c, Steps steps);
Step apply(Effect e);
Step add(Var v, float c);
Step assign(Var v, float c);
Step assignDifference(Var target, Var a, Var b);
Step assignDraw(Var target, int n);
Step reseedFromClock();
Step clear();
Step locate(int row, int column);
Step waitForSpace();
Step exitProgram();

// --- menus -----------------------------------------------------------------
Choice key(std::string_view k, Target t);
Choice number(int n, Target t);
NoMatch again(EntryPoint p);
NoMatch continueTo(Target t);

// The option block most menus share: colour 9, a blank line, the option
// lines, and a blank line before the prompt.
Steps usualOptions(Steps options);

// A menu that reads a typed key (a letter, a word, `$`) and matches it byte
// for byte against its choices.
Menu keyMenu(Steps lead, Steps options, std::string_view prompt, std::vector<Choice> choices, NoMatch noMatch);
// A menu that reads a number and matches it against its number(...) choices.
Menu numberMenu(Steps lead, Steps options, std::string_view prompt, std::vector<Choice> choices, NoMatch noMatch);
// The menu as given, printing a blank line once the answer is read.
Menu blankAfterAnswer(Menu menu);

// --- what follows a scene without a menu -----------------------------------
Next go(Target t);
Next goIf(Condition c, Target t);

}  // namespace pavis::dsl

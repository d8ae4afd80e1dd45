// Storyline J, act one: from Ville's midnight call to the locked LOCKBOX in
// the lighthouse (J01-J48).

#include "engine/frame.h"
#include "engine/scene_dsl.h"
#include "story/storyline_j_parts.h"

namespace pavis {

namespace {

using namespace dsl;

// J01-J08: out of bed, into the school, down to the club room. Each of these
// can still give up and go back to the hub.
Scenes theSchool() {
  // Jumps pick how much of a scene is replayed, and the score depends on it. J03 and J05 return
  // through menuOf, so the entry steps of J01 and J02, with their add(score, 1), don't run a
  // second time. Eating the pizza therefore nets zero: J01 gives 1, J03 takes 1, and the menu is
  // back. With to("J01") instead, each pizza would earn its point back. J04 can restart at
  // EntryPoint::Entry after an unmatched answer because its entry steps only set a colour and
  // print, while the scenes that score on entry restart at their menu. J08 needs whole answers,
  // since S and Ss lead to different scenes.
  return {
      // Ville's call: the master disk is gone.
      Scene{"J01",
            {add(score, 1), blank(), colour(10),
             line("Ville phones at midnight: Killroy's BBS post says he's got PAVIS 3!")},
            blankAfterAnswer(keyMenu(
                {},
                {blank(), colour(9), option("S", " S = Sneak out!"),
                 option("E", " E = Eat some cold pizza first and decide"),
                 option("X", " X = eXit back to bed at once"), blank()},
                " ( S, E, X ) : ", {key("S", to("J02")), key("E", to("J03")), key("X", to(kHub))},
                again(EntryPoint::Menu))),
            {}},
      // The dark school, Rautio's window lit.
      Scene{"J02",
            {add(score, 1), colour(10), blank(),
             line("You pedal through the snow to the dim, quiet school."), colour(13),
             line("A light burns in janitor Rautio's window. He's awake.")},
            blankAfterAnswer(keyMenu(
                {colour(9), blank(), line("Rautio coughs.")},
                {option("K", " K = Knock now"), option("I", " I = It is too cold, go home"),
                 option("A", " A = Aim a big snowball"), blank()},
                " ( K, I, A ) : ", {key("K", to("J04")), key("I", to(kHub)), key("A", to("J05"))},
                again(EntryPoint::Menu))),
            {}},
      // Cold pizza costs time.
      Scene{"J03",
            {add(score, -1), colour(10), blank(),
             line("The pizza makes you so sleepy that ten precious minutes vanish. Wake up, hero!"),
             blank()},
            std::nullopt,
            {go(menuOf("J01"))}},
      // The side door.
      Scene{"J04",
            {colour(10), blank(), line("No answer. The door's ajar.")},
            blankAfterAnswer(keyMenu(
                {},
                usualOptions({option("O", " O = Open it and tiptoe into the dark hallway"),
                              option("P", " P = Peek round first, torch held high"),
                              option("E", " E = Err, maybe just go home")}),
                " ( O, P, E ) : ", {key("O", to("J07")), key("P", to("J06")), key("E", to(kHub))},
                again(EntryPoint::Entry))),
            {}},
      // The snowball finds the wrong car.
      Scene{
          "J05",
          {add(score, -1), colour(10), blank(),
           line("The snowball misses Rautio's window and hits the principal's shiny Lada."),
           line("Its alarm wails across the schoolyard, until even the snowmen look embarrassed."),
           blank()},
          std::nullopt,
          {go(menuOf("J02"))}},
      // Caught peeking: home in shame.
      Scene{
          "J06",
          {add(score, -1), colour(12), blank(),
           line("Your own torch gives you away. Rautio's beam finds you. You run home."), blank()},
          std::nullopt,
          {go(to(kHub))}},
      // The dark hall and Rautio's voice.
      Scene{"J07",
            {add(score, 1), colour(10), blank(),
             line("The dark hall smells of floor polish and wet gym shoes."), colour(13),
             line("\"Who's there?\" booms Rautio's deep voice."), colour(9)},
            blankAfterAnswer(
                keyMenu({},
                        {blank(), option("I", " I = Ignore him and go down to the club room"),
                         option("M", " M = Miaow like a cat and slip back to the door"),
                         option("P", " P = Pedal home now and forget it all"),
                         option("O", " O = Own up: sent to bed"), blank()},
                        " ( I, M, P, O ) : ",
                        {key("I", to("J08")), key("M", to("J04")), key("P", to(kHub)),
                         key("O", to(kEndScreen))},
                        again(EntryPoint::Menu))),
            {}},
      // The club room and Killroy's sticker.
      Scene{"J08",
            {add(score, 1), colour(10), blank(),
             line("In the club room, a dozen dusty 386s tick softly in the dark.")},
            keyMenu({colour(13), line("A sticker on the empty box: KILLROY WAS HERE")},
                    usualOptions(
                        {option("MC", " MC = Make a Modem Call to the BBS!"),
                         option("S", " S  = Search the desks for more clues, drawer by drawer"),
                         option("Y", " Y  = Yell loudly for Ville"),
                         option("Ss", " Ss = Ssshh! Listen now"),
                         option("O", " O  = Out to the hall"), option("P", " P  = Go home")}),
                    " ( MC, S, Y, Ss, O, P ) : ",
                    {key("MC", to("J11")), key("S", to("J09")), key("Y", to("J10")),
                     key("Ss", to("J12")), key("O", to("J07")), key("P", to(kHub))},
                    again(EntryPoint::Menu)),
            {}},
  };
}

// J09-J14: the clue, and the last chance to go home to bed.
Scenes theClue() {
  // Only J09 moves the story on, through J13; J10, J11 and J12 are side trips that drop back into
  // J08 by optionsOf. That skips both J08's entry steps and the sticker line in its lead, so no
  // point is earned for coming back. J12 still costs 1 on each visit, while J10 and J11 leave the
  // score alone. J13 restarts at EntryPoint::Entry, so an unmatched answer prints the map text
  // again and runs add(score, 1) again too. J14 has no score step, so K and R reach the end screen
  // with the same total, and K merely adds a farewell line.
  return {
      // Killroy's map.
      Scene{"J09",
            {add(score, 1), colour(13), blank(), line("Killroy's desk hides a map marked X."),
             blank()},
            std::nullopt,
            {go(to("J13"))}},
      // Nobody answers but a polka.
      Scene{"J10",
            {colour(13), blank(),
             line("\"VILLE!\" Only Rautio's radio answers, with a cheery polka."), blank()},
            std::nullopt,
            {go(optionsOf("J08"))}},
      // Killroy boasts on the BBS.
      Scene{"J11",
            {colour(13), blank(), line("KILLROY: Party at the lighthouse tonight, bring pop"),
             line("KILLROY: The fair will have a new star on Saturday"), colour(10),
             line("You hang up before the phone bill grows."), blank()},
            std::nullopt,
            {go(optionsOf("J08"))}},
      // A sneeze instead of silence.
      Scene{"J12",
            {add(score, -1), colour(13), line("\"Ssshh!\" Atchoo! Stupid dust."), blank()},
            std::nullopt,
            {go(optionsOf("J08"))}},
      // The point of no return: the lighthouse across the ice.
      Scene{"J13",
            {add(score, 1), colour(10), blank(),
             line("Killroy's map puts an X on the lighthouse, far across the bay."),
             line("In the yard you look: on Majakkasaari the dead lighthouse blinks again."),
             line("The disk is there.")},
            keyMenu({},
                    usualOptions({option("J", " J = Jog down to the shore"),
                                  option("K", " K = Kip at home now"),
                                  option("R", " R = Retire, end")}),
                    " ( J, K, R ) : ",
                    {key("J", to("J15")), key("K", to("J14")), key("R", to(kEndScreen))},
                    again(EntryPoint::Entry)),
            {}},
      // The quiet ending: home to bed.
      Scene{"J14",
            {colour(10), line("You trudge home to bed in the snow. Killroy laughs last.")},
            std::nullopt,
            {go(to(kEndScreen))}},
  };
}

// J15-J24: Aunt Ärtsy's kiosk and the ride across the ice on PUM.
Scenes theIce() {
  // Fuel is shared state: J19 sets poolStart and pool, and J20 reads pool, so J20 must come after
  // J19. J19 restarts at its menu, since a rerun of its entry would refill the tank and draw
  // again. Draws of 30 and then 55 leave 100 - 30 = 70 and 70 - 55 = 15, which leads to J22. The
  // tests in J20 run from low to high: a pool of 4 also passes le(pool, 20), so the test for 5
  // must stay first. J16 and J17 ask nothing, so the answer J18 checks is still P or U, and the
  // tip appears only for M.
  return {
      // The harbour kiosk.
      Scene{"J15",
            {add(score, 1), colour(10), blank(),
             line("At the 24-hour kiosk, Aunt \x8E" "rtsy polishes a jar marked LAKRITSI.")},
            keyMenu(
                {},
                usualOptions({option("P", " P = Pay for a hot cocoa to warm your frozen fingers"),
                              option("U", " U = Unwrap a liquorice stick from that big jar"),
                              option("M", " M = Mention Killroy and your stolen PAVIS 3")}),
                " ( P, U, M ) : ", {key("P", to("J16")), key("U", to("J17")), key("M", to("J18"))},
                again(EntryPoint::Entry)),
            {}},
      // Cocoa.
      Scene{"J16",
            {add(score, 1), colour(10), blank(),
             line("Cocoa! \x8E" "rtsy sees you eye the bay, and winks.")},
            std::nullopt,
            {go(to("J18"))}},
      // Liquorice.
      Scene{"J17",
            {add(score, 1), colour(10), blank(),
             line("Salty! \x8E" "rtsy sees you eye the bay, and winks.")},
            std::nullopt,
            {go(to("J18"))}},
      // Ärtsy's snowmobile; her tip only for those who ask.
      Scene{"J18",
            {colour(10), blank(),
             when(answerIs("M"), {line("\"He took liquorice and the ice,\" she says.")}),
             line("She pats her old snowmobile, PUM."), line("Tank full.")},
            keyMenu(
                {},
                usualOptions(
                    {option("PUM", " PUM = Borrow PUM and cross the ice"),
                     option("X",
                            " X = eXcuse yourself and walk across the ice to the far lighthouse")}),
                " ( PUM, X ) : ", {key("PUM", to("J19")), key("X", to("J25"))},
                again(EntryPoint::Entry)),
            {}},
      // PUM warms up and drinks the first of its fuel.
      Scene{"J19",
            {assign(poolStart, 100), add(score, 1), colour(10), blank(),
             line("PUM starts with a bang that wakes the whole harbour, then purrs softly."),
             composite("\x8E"
                       "rtsy taps the gauge. PUM holds a full",
                       {{poolStart, "litres!"}}),
             line("\"Mind you, it drinks petrol like a thirsty camel drinks water,\" she warns."),
             line("You let the engine warm up in the cold night."), reseedFromClock(),
             assignDraw(draw, 50), assignDifference(pool, poolStart, draw), colour(12),
             composite("Warming up, the engine drinks up",
                       {{draw, "of the 100, so it has"}, {pool, "to burn."}})},
            keyMenu({colour(10), line("PUM idles.")},
                    usualOptions({option("PUM", " PUM = Ride PUM onto the ice"),
                                  option("X", " X = eXit PUM and walk on to the lighthouse")}),
                    " ( PUM, X ) : ", {key("PUM", to("J20")), key("X", to("J25"))},
                    again(EntryPoint::Menu)),
            {}},
      // The ride across the bay drinks the rest.
      Scene{"J20",
            {add(score, 2), colour(10), blank(),
             composite("PUM bounces onto the frozen bay, its fuel gauge still at",
                       {{pool, "litres."}}),
             line("The lighthouse grows slowly in the headlamp."),
             line("Ice grit stings your face raw."), assignDraw(draw, 70),
             assignDifference(pool, pool, draw), blank(), colour(12),
             composite("Into the headwind. Meter: USED=",
                       {{draw, "L on this leg. FUEL="}, {pool, "L. Brrr."}}),
             line("The red digits flicker.")},
            std::nullopt,
            {goIf(le(pool, 5), to("J21")), goIf(le(pool, 20), to("J22")), go(to("J23"))}},
      // Empty tank.
      Scene{"J21",
            {colour(12),
             line("PUM sputters and dies short of the island. You push it the last kilometre.")},
            std::nullopt,
            {go(to("J23"))}},
      // Just enough.
      Scene{"J22",
            {add(score, 1), line("PUM coughs and splutters, but limps to the island jetty.")},
            std::nullopt,
            {go(to("J23"))}},
      // The island.
      Scene{"J23",
            {colour(10), line("Land ho, then!")},
            keyMenu({},
                    {colour(9), blank(), option("L", " L = Leave PUM and trudge up to the tower"),
                     option("A", " A = About turn and back to town")},
                    " ( L, A ) : ", {key("L", to("J25")), key("A", to("J24"))},
                    again(EntryPoint::Entry)),
            {}},
      // Chickening out at the last moment.
      Scene{"J24",
            {add(score, -2), colour(12), blank(),
             line("You chicken out and head home, while Killroy keeps your disk."),
             line("On Saturday, the fair shows PAVIS 3 under his name.")},
            std::nullopt,
            {go(to(kEndScreen))}},
  };
}

// J25-J37: into the lighthouse and up past the Koskinen twins.
Scenes theTower() {
  // Ways in pay differently. The knock earns 5 in J26 and 1 more in J28, while the chute earns 1
  // in J27 and enters J28 at its menu, with no second point. J35 likewise joins J32 at its menu,
  // skipping the talk on the step and its 2 points. In J36 the order of the two tests matters,
  // because the second sees what the first has stored. A score of 20 becomes 5, which then fails
  // ge(score, 20); a score of 25 skips the first test and becomes 6. Swapped, 25 would turn into 6
  // and then 5, so everyone would end on 5.
  return {
      // The locked door.
      Scene{"J25",
            {add(score, 1), colour(10), blank(),
             line("The grey lighthouse towers over you, its light blinking at the top."), blank(),
             line("The door's locked and KILLROY WAS HERE is sprayed across it.")},
            keyMenu(
                {colour(10), line("Wind howls.")},
                {colour(9), blank(), option("D", " D = Dig free the coal chute by the wall"),
                 option("X", " X = eXamine the little back door: open?"),
                 option("2", " 2 = Knock twice, the club's signal")},
                " ( D, X, 2 ) : ", {key("D", to("J27")), key("X", to("J28")), key("2", to("J26"))},
                again(EntryPoint::Menu)),
            {}},
      // The secret knock works.
      Scene{"J26",
            {add(score, 5), colour(10), blank(), line("Knock, knock. Squeak!"),
             line("A sleepy boy opens up, takes you for the pizza man and plods off."),
             line("You slip in, right behind.")},
            std::nullopt,
            {go(to("J28"))}},
      // Down the coal chute.
      Scene{"J27",
            {add(score, 1), colour(10), blank(),
             line("You dig out the coal chute and slide down into a coal hole."),
             line("Coughing coal dust, you're in. The stairs go up.")},
            std::nullopt,
            {go(menuOf("J28"))}},
      // Inside at last; its lead line keeps whatever colour came before.
      Scene{"J28",
            {add(score, 1), colour(10), blank(), line("Inside, it smells of fish."),
             line("The stairs spiral up.")},
            keyMenu({line("Ice booms.")},
                    usualOptions({option("A", " A = Ascend now"),
                                  option("R", " R = Run all the way back to bed")}),
                    " ( A, R ) : ", {key("A", to("J30")), key("R", to("J29"))},
                    again(EntryPoint::Menu)),
            {}},
      // Running away across the ice.
      Scene{"J29",
            {add(score, -2), colour(12), blank(),
             line("You run back across the ice, with the wind laughing at you all the way."),
             line("Killroy shows PAVIS 3 at the fair as his own. Ville is devastated.")},
            std::nullopt,
            {go(to(kEndScreen))}},
      // The twins at their card table.
      Scene{"J30",
            {add(score, 2), colour(10), blank(),
             line("Midway up the spiral stairs you hear voices and the slapping of cards."),
             line("It is the Koskinen twins, Killroy's bored guards."), line("Twins yawn.")},
            keyMenu(
                {},
                usualOptions({option("J", " J = Jump past them into the dark"),
                              option("R", " R = Reason with the two tired boys"),
                              option("K", " K = Kick over their table")}),
                " ( J, K, R ) : ", {key("J", to("J34")), key("R", to("J32")), key("K", to("J31"))},
                again(EntryPoint::Menu)),
            {}},
      // Kicking the table.
      Scene{"J31",
            {add(score, -2), blank(), colour(12),
             line("Cards fly; the twins chase you home. Killroy keeps PAVIS 3.")},
            std::nullopt,
            {go(to(kEndScreen))}},
      // The twins are fed up with Killroy.
      Scene{"J32",
            {add(score, 2), colour(10), blank(), line("You sit down on the cold step."),
             line("\"We're sick of Killroy,\" says a twin. \"He never shares his pizza.\""),
             line("\"He cheats at cards, too,\" adds his brother."), blank(), colour(13),
             line("\"He's at the top, with your disk. Go on, we never saw you.\""), colour(10),
             line("Faint snore.")},
            keyMenu({},
                    usualOptions({option("R", " R = Run upstairs and thank them"),
                                  option("J", " J = Join their card game for one go")}),
                    " ( R, J ) : ", {key("R", to("J38")), key("J", to("J33"))},
                    again(EntryPoint::Menu)),
            {}},
      // Cards until dawn.
      Scene{
          "J33",
          {add(score, -2), colour(12), blank(), line("Ten games on, it's dawn. Killroy has won.")},
          std::nullopt,
          {go(to(kEndScreen))}},
      // Past the twins in the dark.
      Scene{"J34",
            {add(score, 2), colour(10), blank(),
             line("You leap past the card table in the dark, and race up the next flight."),
             line("A chair falls over behind you with a crash that shakes the whole tower."),
             colour(13), line("\"Hey! Who was that?\" shouts one of the twins from the table.")},
            keyMenu(
                {colour(10), line("Steps below!")},
                usualOptions(
                    {option("S", " S = Step back down and talk to both twins like a real grown-up"),
                     option("E", " E = Escape back down the stairs and out into the snow"),
                     option("X", " X = eXit upwards")}),
                " ( S, E, X ) : ", {key("S", to("J35")), key("E", to("J36")), key("X", to("J37"))},
                again(EntryPoint::Menu)),
            {}},
      // Making up with the twins.
      Scene{"J35",
            {add(score, 2), colour(13),
             line("\"Fine, we forgive you,\" mutter the twins. \"Killroy's up top. Go on.\""),
             colour(10), line("They deal you a hand, grinning.")},
            std::nullopt,
            {go(menuOf("J32"))}},
      // Fleeing: whatever was gathered shrinks to a small score.
      Scene{"J36",
            {colour(13), when(le(score, 20), {assign(score, 5)}),
             when(ge(score, 20), {assign(score, 6)}), blank(),
             line("\"And don't come back!\" shout the twins, as you run out onto the ice."),
             colour(12), line("PAVIS 3's gone.")},
            std::nullopt,
            {go(to(kEndScreen))}},
      // On up the stairs.
      Scene{"J37",
            {add(score, 1), colour(13), blank(), line("\"Stop him!\" yells a twin.")},
            std::nullopt,
            {go(to("J38"))}},
  };
}

// J38-J48: the lamp room, Killroy and his LOCKBOX.
Scenes theLampRoom() {
  // J38 and J43 keep add(score, 1) in the menu's lead, so it runs on arrival and again after each
  // unmatched answer; moved to the entry steps it would count once per visit. In J41 the
  // subtraction comes first and the second test sees its result: 25 becomes 15 and stays, 18
  // becomes 8 and then 3, 20 becomes 10 and then 3, and 7 goes straight to 3. Swapped, 18 would
  // finish on 8. The duel, the chess bug and the plea all meet in J48, so they differ only in
  // score: J45 gives 6, whereas J44 followed by J46 gives 1 + 2 = 3.
  return {
      // The door to the lamp room; every look at it takes nerve.
      Scene{"J38",
            {colour(10), blank(), line("The top of the stairs."),
             line("A door with a brass plaque: LAMP ROOM, KEEP OUT."),
             line("Behind it a PC fan whirs, and someone snores like a saw."),
             line("Him, fast asleep.")},
            keyMenu(
                {add(score, 1), colour(10), line("Snort. Zzz.")},
                usualOptions({option("S", " S = Sneak on into the lamp room"),
                              option("H", " H = Hide among the wet mops"),
                              option("E", " E = Escape down the stairs and home to bed")}),
                " ( S, H, E ) : ", {key("S", to("J39")), key("H", to("J40")), key("E", to("J41"))},
                again(EntryPoint::Menu)),
            {}},
      // Killroy asleep beside the LOCKBOX.
      Scene{"J39",
            {add(score, 2), colour(10), blank(), line("You tiptoe into the round lamp room."),
             line("Killroy snores by his 286. Its knight hops off the board."),
             line("Bolted to the desk is a steel disk box with a tiny keypad. It says LOCKBOX."),
             line("The master disk must be in there.")},
            std::nullopt,
            {go(to("J43"))}},
      // The broom cupboard.
      Scene{"J40",
            {add(score, 1), colour(10), blank(),
             line("The broom cupboard reeks of paraffin and old socks.")},
            keyMenu({colour(10), line("Through the keyhole, you see the lamp room."), blank()},
                    {colour(9), option("A", " A = Await a better moment to go in"),
                     option("S", " S = Sneak in this instant"), blank()},
                    " ( A, S ) : ", {key("A", to("J42")), key("S", to("J39"))},
                    again(EntryPoint::Menu)),
            {}},
      // Giving up at the top: a big score shrinks, a small one is cut to 3.
      Scene{"J41",
            {when(ge(score, 10), {add(score, -10)}), when(le(score, 10), {assign(score, 3)}),
             colour(10), blank(), line("You run down the stairs and out."),
             line("The twins stare as you pass. Upstairs, Killroy snores on with your disk."),
             line("By Saturday he has put his own name on PAVIS 3 and the fair gives him a prize."),
             blank(), colour(12),
             line("You watch from the back row and vow never to run away again.")},
            std::nullopt,
            {go(to(kEndScreen))}},
      // Waiting out the snores.
      Scene{"J42",
            {add(score, 1), colour(10), blank(), blank(), line("You wait and wait and wait."),
             line("The snores from the lamp room get louder and louder and louder."),
             line("He must be out cold. This is your moment.")},
            std::nullopt,
            {go(to("J39"))}},
      // Killroy wakes and gloats; every look at him takes nerve.
      Scene{
          "J43",
          {line("With a snort Killroy wakes up, pops some liquorice in, and grins."), colour(13),
           line("\"Well, well. The PAVIS 3 genius came all this way,\" he yawns."),
           line("\"Your disk is in my LOCKBOX, bolted tight. And it stays locked.\""),
           line("\"The code has eight letters. You'll never guess it in a hundred years.\""),
           line("\"On Saturday, PAVIS 3 goes to the fair with my name on it. Catchy, eh?\""),
           line("\"So, your move.\""),
           line("\"Beg nicely, or challenge me to a game. I never, ever refuse a game.\"")},
          keyMenu(
              {add(score, 1), blank(), colour(10), line("Killroy folds his arms and waits, smug."),
               blank()},
              {colour(9), option("S", " S = Settle it with a quick duel of Pong"),
               option("P", " P = Plead with him to give the disk back before Saturday"), blank()},
              " ( S, P ) : ", {key("S", to("J45")), key("P", to("J44"))}, again(EntryPoint::Menu)),
          {}},
      // Pleading only makes him laugh.
      Scene{
          "J44",
          {add(score, 1), colour(10), line("You ask for the disk."),
           line("Twice, nicely. \"Got any liquorice?\" is all he asks. You have none."),
           line("Killroy laughs and tumbles off his seat."),
           line("\"Begging? From the PAVIS 3 genius?\" he wheezes, wiping his tears."),
           line("On the 286 behind him a chess knight leaps right off the board.")},
          keyMenu(
              {blank(), colour(10),
               line("But he has not said no yet, and his eyes keep going to his 286."),
               line("He sniffs."), blank()},
              {colour(9), option("S", " S = Show him the bug in the chess game on his monitor"),
               option("E", " E = Explain what Saturday's fair means to you and to Ville"), blank()},
              " ( S, E ) : ", {key("S", to("J46")), key("E", to("J47"))}, again(EntryPoint::Menu)),
          {}},
      // The great Pong duel.
      Scene{"J45",
            {add(score, 6), blank(), colour(13), line("\"A duel? You're on!\""), colour(10),
             line("Killroy loads Pong on his 286 and tosses you a wobbly joystick."),
             line("The ball zips across the green screen, faster and faster now."),
             line("He scores first, you score next, and it goes on like that."),
             line("The twins come up the stairs to watch, munching Killroy's best crisps."),
             line("At nine all Killroy hits the turbo button. The ball turns into a blur."),
             line("You keep calm, remember Ville's old trick and aim for the very corner."),
             line("The ball slips past his paddle: ten points to nine! The twins go wild."),
             line("Killroy stares at the screen, then at you, and then at the twins."),
             line("\"Fine, you win,\" he snarls. \"But it's bolted down. Try all night!\""),
             line("And off he storms.")},
            std::nullopt,
            {go(to("J48"))}},
      // The bug in Killroy's chess game.
      Scene{"J46",
            {add(score, 2), colour(10), blank(),
             line("You point at his screen, where his chess game is open."),
             line("\"Your knight jumps off the board on move three,\" you say gently."),
             line("Killroy goes pale. He tries it and off it goes."),
             line("\"How did you spot that?\" he whispers. \"I was stuck on it for weeks.\""),
             line("You show him the line of code and for a moment he's almost nice."),
             line("Then, \"Enjoy your box!\" He stalks off.")},
            std::nullopt,
            {go(to("J48"))}},
      // What the fair means.
      Scene{"J47",
            {add(score, 1), colour(10), blank(),
             line("You tell him about the fair. Then, about Ville."), blank(),
             line("How you two built PAVIS 3 over a whole winter of cold pizza and bugs."),
             line("How Ville's mum sewed a banner for the stand and knitted a scarf."),
             line("Killroy looks at his shoes for a long, long time and says nothing at all."),
             line("He shuffles off.")},
            std::nullopt,
            {go(to("J48"))}},
      // Alone with the LOCKBOX.
      Scene{"J48",
            {colour(10), blank(),
             line("His steps fade, and up puffs Ville with liquorice: \"His BBS post said here!\"")},
            keyMenu(
                {blank(), colour(10), line("The LOCKBOX keypad says ENTER CODE, EIGHT LETTERS."),
                 blank()},
                {colour(9),
                 option("S", " S = Stay here and crack the code, no matter how long it might take"),
                 option("X", " X = eXit empty-handed; Killroy wins"), blank()},
                " ( S, X ) : ", {key("S", to("J49")), key("X", to(kEndScreen))},
                again(EntryPoint::Menu)),
            {}},
  };
}

}  // namespace

// The chapter functions are local to this file, so this list is their only way into the story: a
// new chapter has to be added here or its scenes are left out. Play follows scene names rather
// than places in the list, and jumps cross chapters freely, as when J10 returns to the options of
// J08 or J18 sends walkers to J25. Renaming a scene therefore means searching every chapter for
// its name, including uses inside menuOf and optionsOf. The act can't stand alone, because S in
// J48 leads to J49, which belongs to act two; storylineJ joins the two tables.
Scenes storylineJActOne() {
  return chapters({theSchool, theClue, theIce, theTower, theLampRoom});
}

}  // namespace pavis

// Storyline J, act two: from the LOCKBOX keypad through the lighthouse search
// to the endings (J49-J83).

#include "engine/frame.h"
#include "engine/scene_dsl.h"
#include "story/storyline_j_parts.h"

namespace pavis {

namespace {

using namespace dsl;

// J49-J56: the keypad, then the keeper's room with Ville: his chatter, his
// liquorice and his sandwich, and the hatch down to the cellar.
Scenes downstairs() {
  return {
      // The LOCKBOX keypad. Once the terminal has been seen, the code's option line
      // and the white lines about the yellow note show; the code works either way.
      Scene{
          "J49",
          {add(score, 5), blank(), colour(13), line("\"Eight letters,\" says Ville. \"Hm.\""),
           blank(), colour(10),
           line("The LOCKBOX sits on the desk, its keypad blinking: ENTER CODE.")},
          keyMenu({colour(10), line("Keys glow.")},
                  {colour(9), blank(), option("J", " J = Jog downstairs and look around"),
                   option("R", " R = Rummage in Killroy's junk corner"),
                   when(eq(flagA, 1),
                        {option("LAKRITSI",
                                " LAKRITSI = Type the word on that jar, as the note hints")}),
                   option("KILLROY", " KILLROY = Type his name; it jams, and you go home"), blank(),
                   when(eq(flagB, 1), {colour(15), line("You recall the yellow note, taped to")}),
                   when(eq(flagB, 1), {colour(15), line("Killroy's hidden PC behind the boiler:")}),
                   when(eq(flagA, 1), {colour(15), line("MY SWEET, AS ON THE JAR. \x8E" "rtsy's? Yes!")}),
                   blank(), colour(9)},
                  " ( J, R, KILLROY ) : ",
                  {key("J", to("J50")), key("R", to("J52")), key("LAKRITSI", to("J66")),
                   key("KILLROY", to(kEndScreen))},
                  again(EntryPoint::Menu)),
          {}},
      // The keeper's room below, searched with Ville.
      Scene{"J50",
            {add(score, 2), colour(10), blank(),
             line("Down in the keeper's room the stove is cold and the clock has stopped."),
             line("Ville pokes about, talking faster than a 2400 baud modem, as usual.")},
            keyMenu({colour(10), line("\"So,\" says Ville, \"what now, boss?\"")},
                    usualOptions({option("A", " A = Ask Ville for clues"),
                                  option("H", " H = Head down a hatch to the cellar")}),
                    " ( A, H ) : ", {key("A", to("J51")), key("H", to("J53"))},
                    again(EntryPoint::Menu)),
            {}},
      // Ville talks and talks. The lead line has no colour of its own: the scene's
      // green the first time, the option blue after an unmatched answer.
      Scene{
          "J51",
          {add(score, 1), colour(10),
           line("Ville talks about the ice, the snow, his cat, his cousin's modems."),
           line("Even his liquorice doesn't slow him down.")},
          keyMenu(
              {line("He gabbles.")},
              usualOptions({option("I", " I = Interrupt him, but politely"),
                            option("S", " S = Share your sandwich so that his mouth is busy"),
                            option("O", " O = Ogle Ville's bag of liquorice until he shares it")}),
              " ( I, S, O ) : ", {key("I", to("J55")), key("S", to("J56")), key("O", to("J54"))},
              again(EntryPoint::Menu)),
          {}},
      // Killroy's junk: everything but the code.
      Scene{"J52",
            {add(score, 2), colour(10),
             line("You dig through Killroy's junk in a dim corner of the lamp room."),
             line("Old comics, a broken joystick, a manual for a dot matrix printer, a hat."),
             line("Liquorice wrappers by the dozen, every one printed with \x8E" "rtsy's stamp."),
             line("A floppy labelled TOP SECRET turns out to hold a recipe for fish pie."),
             line("Eight letters? A floppy named AUTOEXEC.BAT. \"Too obvious,\" says Ville."),
             line("You wipe your hands on your jeans and follow Ville down the stairs.")},
            std::nullopt,
            {go(to("J50"))}},
      // The cellar. The lead line keeps the colour of whatever scene came back here.
      Scene{"J53",
            {add(score, 3), colour(10),
             line("The hatch creaks. Below is a cellar of barrels, ropes and frozen potatoes."),
             line("Ville bumps his head on a beam and utters a word his mother would hate."),
             line("At the far end, a rusty door is marked BOILER ROOM in stencilled letters."),
             line("Something behind it clanks, then wheezes.")},
            keyMenu({line("Ville shivers.")},
                    usualOptions({option("O", " O = Open the boiler-room door, boldly"),
                                  option("H", " H = Hide behind the barrels for a while")}),
                    " ( O, H ) : ", {key("O", to("J57")), key("H", to("J58"))},
                    again(EntryPoint::Menu)),
            {}},
      // Liquorice loosens Ville's tongue about Killroy's sweet tooth.
      Scene{"J54",
            {add(score, 2), colour(10), line("With a sigh Ville shares one."),
             line("Between bites he says Killroy eats nothing but liquorice, all winter."),
             line("Aunt \x8E" "rtsy keeps a jar of it just for Killroy, the salty kind, by her till."),
             line("Good to know. Then the two of you drop down the hatch"),
             line("to a cellar of barrels and a rusty door marked BOILER ROOM.")},
            std::nullopt,
            {go(menuOf("J53"))}},
      // Ville's one useful fact: a hidden terminal somewhere in the lighthouse.
      Scene{"J55",
            {add(score, 5), colour(10),
             line("You raise your hand. Ville stops, mid-word, and blinks at you like an owl."),
             line("Then he says how he knew to come out here."),
             line("His cousin runs the BBS, and lately the cousin has a strange caller."),
             line("Each night at midnight someone logs in from out on the frozen bay."),
             line("Nobody lives on Majakkasaari any more, yet somebody keeps its boiler going."),
             colour(13),
             line("\"So, Killroy's secret PC is the midnight caller! Come on, down the hatch!\""),
             line("\"Mind the barrels! See? BOILER ROOM!\"")},
            std::nullopt,
            {go(menuOf("J53"))}},
      // A sandwich on the stairs; each showing earns its points again.
      Scene{
          "J56",
          {add(score, 2), colour(10), blank(),
           line("You sit on the cold stairs and split the sandwich from your pocket."),
           line("Rye bread, cheese and a gherkin. Ville is quiet at last."),
           line("In the hush, you hear the wind, the creaking ice, your own heart."),
           line("\"Plan?\" asks Ville.")},
          keyMenu({},
                  usualOptions(
                      {option("S", " S = Sing the club song loudly, to keep your spirits up"),
                       option("M",
                              " M = Make a plan, written on the back of the greasy sandwich paper"),
                       line("     with the pencil in your pocket")}),
                  " ( S, M ) : ", {key("S", to("J73")), key("M", to("J74"))},
                  again(EntryPoint::Entry)),
          {}},
  };
}

// J57-J65: the boiler room, Pirkko the parrot and the niche behind the boiler.
Scenes theBoilerRoom() {
  return {
      // The boiler room and Pirkko the parrot. The niche's option line shows once
      // the knocking has found it, but the key always works.
      Scene{
          "J57",
          {add(score, 2), colour(10), line("The boiler room is warm: someone fed the fire."),
           line("A marine radio crackles on a shelf."),
           line("On the fattest pipe, by a full seed tray, sits a parrot named PIRKKO.")},
          keyMenu(
              {colour(10), line("Pirkko tilts her head and watches you intently.")},
              usualOptions(
                  {option("K",
                          " K = Knock on every wall, like a detective in an old Sunday TV film"),
                   option("T", " T = Tune the radio"),
                   option("P", " P = Pat Pirkko, nice and slow"),
                   when(eq(flagC, 1), {option("N", " N = Nip into the niche now")})}),
              " ( K, T, P, N ) : ",
              {key("K", to("J75")), key("T", to("J68")), key("P", to("J59")), key("N", to("J65"))},
              again(EntryPoint::Menu)),
          {}},
      // Hiding behind the barrels finds only a mouse.
      Scene{"J58",
            {add(score, 1), colour(10), line("Behind the barrels a mouse squeaks."),
             line("It trots off to the boiler room and you follow it."),
             line("A radio, and a parrot tagged PIRKKO.")},
            std::nullopt,
            {go(optionsOf("J57"))}},
      // Pirkko grows fonder with every pat. The bonus is tested before the pat is
      // counted, the next scene after.
      Scene{"J59",
            {add(score, 2), when(ge(tally, 7), {add(score, 3)}), colour(13),
             line("\"Kraak! Pretty Pirkko! Pirkko wants some LAKRITSI! Kraak!\""), add(tally, 1)},
            std::nullopt,
            {goIf(eq(tally, 3), to("J60")), goIf(eq(tally, 4), to("J61")),
             goIf(eq(tally, 5), to("J62")), goIf(eq(tally, 6), to("J63")),
             goIf(ge(tally, 7), to("J64")), go(optionsOf("J57"))}},
      // Pirkko's ever louder squawks, from a nibble to Killroy's own voice.
      Scene{
          "J60",
          {add(score, 1), colour(10), line("Pirkko nibbles your cuff in a friendly sort of way.")},
          std::nullopt,
          {go(to("J61"))}},
      Scene{"J61",
            {add(score, 1), blank(), colour(12), line("She squawks again, louder, in your ear."),
             line("Ville covers his ears. The pipes ring with every squawk.")},
            std::nullopt,
            {go(optionsOf("J57"))}},
      Scene{"J62",
            {add(score, 1), blank(), colour(12),
             line("Pirkko flaps both wings and knocks a big spanner off a shelf.")},
            std::nullopt,
            {go(optionsOf("J57"))}},
      Scene{
          "J63",
          {add(score, 1), colour(10), line("Pirkko hops onto your shoulder and clears her throat."),
           colour(12), line("Ville sensibly takes cover.")},
          std::nullopt,
          {go(optionsOf("J57"))}},
      Scene{"J64",
            {add(score, 1), colour(12),
             line("Pirkko puffs herself up to twice her size and opens her beak wide."),
             line("Pipes rattle. The boiler booms. Your ears ring."), colour(13),
             line("\"KILLROY WAS HERE!\" she cries in Killroy's voice.")},
            std::nullopt,
            {go(optionsOf("J57"))}},
      // The niche behind the boiler.
      Scene{"J65",
            {add(score, 1), colour(10), blank(),
             line("You squeeze through a gap behind the boiler into a niche."),
             line("On a crate sits a PC, still warm, its modem cable up the wall."),
             line("Beside it is a box of LAKRITSI; on the wall, a poster of a huge walrus."),
             line("So this is where Killroy hides when he is not being a public nuisance."),
             line("\"A secret den!\" whispers Ville. \"Killroy, you crafty so-and-so.\"")},
            keyMenu(
                {},
                {colour(9), blank(),
                 option("N", " N = Nibble on Killroy's liquorice, just for science"),
                 option("P", " P = Peek behind the poster of the walrus"),
                 option("S", " S = Switch the warm PC on, and see what it says")},
                " ( N, P, S ) : ", {key("N", to("J76")), key("P", to("J77")), key("S", to("J78"))},
                again(EntryPoint::Menu)),
            {}},
  };
}

// J66-J67: the LOCKBOX opens, and the best ending.
Scenes theOpenBox() {
  return {
      // The box opens: the master disk and Killroy's chess game RATSU. The prompt
      // shows only first letters; the keys are the whole words.
      Scene{
          "J66",
          {colour(10), blank(), line("The keypad reads CODE OK. The lid stands open."),
           line("Inside lies your PAVIS 3 master disk, without a scratch. Ville whoops."), blank(),
           line("Beneath it is a second disk, RATSU, UNFINISHED: that's Killroy's chess game."),
           blank()},
          keyMenu({},
                  {colour(9), option("RATSU", " RATSU = RATSU: help him fix it!"),
                   option("XX", " XX    = XX out his winter's work, go home"), blank()},
                  " ( R, X ) : ", {key("RATSU", to("J67")), key("XX", to(kEndScreen))},
                  again(EntryPoint::Entry)),
          {}},
      // The best ending: the fair, with both games side by side.
      Scene{"J67",
            {colour(10), blank(),
             line("You and Ville run down with both disks and find Killroy sulking on a rock."),
             line("You hand over RATSU and offer to help him finish it before Saturday's fair."),
             line("He stares at you for a minute."),
             line("Then he grins and asks if you can draw a horse in ASCII characters."),
             line("All the way home over the ice, Killroy sketches knights in the air."),
             line("On Saturday the school gym is packed for the big Rantala computer fair."),
             line("PAVIS 3 draws a queue to the door, and so does RATSU at the next table."),
             line("Killroy shakes hands with you and Ville, and says you both saved his game."),
             line("Aunt \x8E"
                  "rtsy brings free liquorice for all of you, by the crate."),
             line("Even Rautio applauds."), blank(), colour(12),
             line("Back at the club that night, you find a new sticker on the disk box."),
             line("It reads: KILLROY WAS HERE, AND HE SAYS THANK YOU ALL.")},
            std::nullopt,
            {go(to(kEndScreen))}},
  };
}

// J68-J72: the marine radio's three channels.
Scenes theRadio() {
  return {
      // The marine radio.
      Scene{"J68",
            {blank(), colour(10), line("The set hums.")},
            keyMenu({},
                    {colour(9), option("1", " 1 = Channel 1, the harbour"),
                     option("2", " 2 = Channel 2, coast patrol"),
                     option("3", " 3 = Channel 3, town station"),
                     option("P", " P = Hang up the headset, turn away"), blank()},
                    " ( 1, 2, 3, P ) : ",
                    {key("1", to("J69")), key("2", to("J70")), key("3", to("J72")),
                     key("P", optionsOf("J57"))},
                    again(EntryPoint::Entry)),
            {}},
      // Channel 1: Aunt Ärtsy at the kiosk asks after you.
      Scene{"J69",
            {add(score, 2), colour(10), blank(),
             line("A voice crackles: it is \x8E"
                  "rtsy."),
             line("She asks if you found what you were after and if you're warm."),
             line("You say yes to both. Only one is the truth."), blank(),
             line("\x8E"
                  "rtsy says: over and out."),
             line("Then she says it again. She likes how it sounds."), blank()},
            std::nullopt,
            {go(to("J68"))}},
      // The coastguard. The second call brings them, before any text is printed.
      Scene{"J70",
            {colour(10), add(score, 1), add(repeatCount, 1),
             when(ne(repeatCount, 2),
                  {line("A deep voice: \"Coastguard here. Who is it?\""),
                   line("You say nothing. The voice says they will come over if you call again."),
                   blank(),
                   line("You decide not to call again. Probably. Almost surely. Well, maybe."),
                   line("Pirkko burps."),
                   line("Your finger hovers over the switch, and Ville holds his breath.")})},
            std::nullopt,
            {goIf(eq(repeatCount, 2), to("J71")), go(to("J68"))}},
      // The coastguard takes you home with the disk still locked away.
      Scene{"J71",
            {add(score, -5), colour(12),
             line("You call again. A hovercraft takes you both home. The LOCKBOX stays shut."),
             line("Ville sobs.")},
            std::nullopt,
            {go(to(kEndScreen))}},
      // Radio Rantala's request hour.
      Scene{"J72",
            {add(score, 1), colour(10), line("Radio Rantala is doing its requests."),
             line("A polka for janitor Rautio, from his aunt."),
             line("Ville dances a little polka round the hot boiler."),
             line("You turn the volume down before Ville's dancing knocks Pirkko off her perch.")},
            std::nullopt,
            {go(to("J68"))}},
  };
}

// J73-J77: what points to the code: the plan on the stairs, the hollow wall,
// the niche's liquorice and drawing.
Scenes theClues() {
  return {
      // The club song on the stairs.
      Scene{"J73",
            {add(score, 1), colour(10), line("You sing the club song. Ville joins in off key."),
             line("The old tower echoes it back to you, verse after verse, up to the lamp room.")},
            std::nullopt,
            {go(to("J74"))}},
      // The plan: the code must be something Killroy loves.
      Scene{"J74",
            {add(score, 1), colour(10),
             line("You smooth out the sandwich paper and start a master plan."),
             line("Point one: Killroy chose the code for his LOCKBOX."),
             line("Point two: people pick words they love."),
             line("Point three: what does Killroy love, apart from annoying everyone?"),
             line("Ville says himself. You write that down."),
             line("Then you cross it out. HIMSELF makes only seven letters."),
             line("There must be one other thing."),
             line("Ville frowns. Then his face lights up, and words pour out.")},
            std::nullopt,
            {go(to("J55"))}},
      // Knocking finds the hollow wall behind the boiler.
      Scene{"J75",
            {assign(flagC, 1), colour(13), blank(), line("Tap. Tap. Tonk!"),
             line("Behind the boiler gapes a niche.")},
            std::nullopt,
            {go(optionsOf("J57"))}},
      // The niche's liquorice and the drawing behind the poster.
      Scene{"J76",
            {add(score, 1), colour(10), line("The liquorice is the salty black kind."),
             line("Ville says it is the best one Aunt \x8E"
                  "rtsy sells, and he would know."),
             line("You stuff a few pieces into your pocket.")},
            std::nullopt,
            {go(menuOf("J65"))}},
      Scene{"J77",
            {add(score, 1), colour(10), line("Behind it hides a drawing."),
             line("A knight, titled RATSU.")},
            std::nullopt,
            {go(menuOf("J65"))}},
  };
}

// J78-J83: Killroy's terminal and his files.
Scenes theTerminal() {
  return {
      // Killroy's terminal and its files. The keys are tested 0 to 5 while the lines
      // list 1 to 5 first; any other number runs the scene again, flags and all.
      Scene{"J78",
            {assign(flagB, 1), assign(flagA, 1), blank(), colour(10),
             line("A yellow note on the screen: MY SWEET, AS ON THE JAR."),
             line("A menu of his files, in DOS:"), blank()},
            numberMenu(
                {},
                {colour(9), option("1", " 1 = MAIL.TXT, letters"),
                 option("2", " 2 = DIARY.TXT, secret"), option("3", " 3 = PRANKS.TXT, plans"),
                 option("4", " 4 = SWEETS.TXT, list"), option("5", " 5 = ALARM.EXE, test"),
                 option("0", " 0 = Log off, climb back up to the LOCKBOX, and tackle its keypad"),
                 blank()},
                " ( 1, 2, 3, 4, 5, 0 ) : ",
                {number(0, to("J49")), number(1, to("J79")), number(2, to("J80")),
                 number(3, to("J81")), number(4, to("J82")), number(5, to("J83"))},
                again(EntryPoint::Entry)),
            {}},
      // One line from each file.
      Scene{"J79",
            {add(score, 1), blank(), colour(10),
             line("MAIL.TXT: Dear Aunt \x8E" "rtsy, the usual jar, please. K.")},
            std::nullopt,
            {go(to("J78"))}},
      Scene{"J80",
            {add(score, 1), blank(), colour(10),
             line("DIARY.TXT: RATSU can't be done by Saturday. Plan B: nab PAVIS 3.")},
            std::nullopt,
            {go(to("J78"))}},
      Scene{"J81",
            {add(score, 1), blank(), colour(10),
             line("PRANKS.TXT: A sticker on the PAVIS 3 disk box. Done.")},
            std::nullopt,
            {go(to("J78"))}},
      Scene{"J82",
            {add(score, 1), blank(), colour(10),
             line("SWEETS.TXT: Liquorice, liquorice, salty liquorice, and more of it.")},
            std::nullopt,
            {go(to("J78"))}},
      Scene{"J83",
            {add(score, 1), blank(), colour(12),
             line("ALARM.EXE: The PC speaker howls like a siren and you jump two feet high.")},
            std::nullopt,
            {go(to("J78"))}},
  };
}

}  // namespace

Scenes storylineJActTwo() {
  return chapters({downstairs, theBoilerRoom, theOpenBox, theRadio, theClues, theTerminal});
}

}  // namespace pavis

# Storyline K: the Sunday of the mad till. Aunt Ärtsy's harbour kiosk, a
# till that Killroy has wiped, and a freighter frozen in the ice with the
# only DOS boot disk in town. It never returns to the hub; its quiet exits
# walk home through J14.
#
# numericAnswer is set once breakfast is eaten (K04), after which K01 no
# longer offers it. No menu on the way here or in this storyline reads a
# number, so nothing else writes it.
storyline K

# K01-K06: the call at seven, and the run to the harbour.
#
# 7 a.m.: Ärtsy phones for help. Breakfast can be had once on screen,
# but the key keeps working.
scene K01
  add score 1
  colour 10
  blank
  line "Sunday, seven in the morning, and the phone rings. It's"
  line "Aunt Ärtsy, so loud you can hold the receiver at arm's length:"
  line ""I said no tab to Killroy, and now my till prints KILLROY WAS HERE on all"
  line "receipts! At noon the freighter's crew come in to spend dollars!""
lead
  colour 10
  line "Dad snores."
options
  colour 9
  blank
  option A -> K02 " A = Answer her plea: boots on over pyjamas, skis on your shoulder, run!"
  option S -> K03 " S = Sleep on till Monday"
  when numericAnswer <> 1
    option E -> K04 " E = Eat breakfast first, since nobody fixes a till on an empty stomach"
  end
  blank
prompt " ( A, S, E ) : "
  otherwise again at menu

# The run to the harbour: both roads reach the kiosk, the ice does not.
scene K02
  add score 2
  colour 10
  blank
  line "Out you clatter into the cold. Where the river runs in, the ice is thin, and"
  line "across it the kiosk glows by the MARY LOU, frozen in fast."
lead
  line "Which road?"
options
  colour 9
  blank
  option S -> K05 " S = Stick to the shore road, its sodium lamps still orange in the morning dark"
  option E -> K05 " E = Elbow your way through the Sunday fish market, past the herring stalls"
  option X -> K06 " X = X-country ski across the river mouth's thin ice: a short cut!"
  blank
prompt " ( S, E, X ) : "
  otherwise again at menu

# Ending: you sleep through the sale.
scene K03
  set score 1
  colour 12
  blank
  line "You pull the duvet over your head, and"
  line "at noon the sailors see KILLROY WAS HERE on the till and walk out."
  line "Ärtsy sulks until Easter."
  next -> end screen

# Burnt porridge, and Ärtsy on the phone again.
scene K04
  set numericAnswer 1
  set score 2
  blank
  colour 12
  line "Mother burns the porridge, as ever."
  colour 13
  line "The phone rings again. "I can hear it crunch from here!" cries Ärtsy."
  line ""The sailors will not wait for your porridge. Come down, please.""
  next -> K01 at menu

# At the kiosk: Ärtsy presses ten dollars on you (Sparks's fee, later),
# and the till's taunt, which tells every route the
# prank's name, the lost DOS and the cure (K08 finds which files are gone).
scene K05
  add score 5
  colour 13
  blank
  line "Ärtsy darts up, presses $10 on you and wails: "Look at my poor till, pet!""
  blank
  colour 10
  line "KILLROY.EXE ATE YOUR DOS! GOT A BOOT DISK? NOPE!"
  next -> K07

# Ending: the river-mouth ice gives way, in sight of Killroy on the thick harbour ice.
scene K06
  set score 2
  colour 12
  blank
  line "Halfway across the river mouth, the ice creaks like a worn floppy drive."
  line "It cracks. Knee-deep in slush, you spot Killroy out on the harbour ice."
  line "He waves. You squelch home to your sauna, while Ärtsy's till stays mad all day."
  next -> end screen

# K07-K13: the till, Killroy's prank, and the endings at the kiosk.
#
# Ärtsy answers the taunt with Sparks while you decide; staring at the till
# only wastes time, and she says it again.
scene K07
  add score 2
  colour 10
  blank
  line "Ärtsy: "Sparks has one!""
options
  colour 9
  blank
  option S -> K08 " S = Scour the till's disk"
  option E -> K09 " E = Enquire aboard!"
  option X -> J14 " X = X out: leave the mad till and go home"
  blank
prompt " ( S, E, X ) : "
  otherwise again

# Killroy's prank on the disk, Killroy himself on the pier. Ärtsy offers her
# way over the river mouth and her tea; her glance at the ship is the unlisted way on.
scene K08
  add score 5
  colour 10
  blank
  line "You type DIR /A /S, and the disk rattles like a coffee grinder. Among the"
  line "old files sit two new ones: KILLROY.EXE and a note called README.TXT."
  line "Of IO.SYS and MSDOS.SYS, the two hidden system files, there is no trace."
  line "README: NO TAB, EH? NO TILL! I PUT YOUR DOS ON MY TAB. HA! KILLROY WAS HERE."
  line "Through the frosted window you see Killroy himself on the pier, laughing."
  line "He waves at you, then strolls off across the frozen harbour, towards town."
  line "So the taunt was no bluff: it won't boot."
  colour 13
  line ""Rascal!" cries Ärtsy. "Ski the river mouth, go! It froze overnight!""
  line ""Or warm up with a cup of my tea, pet." Her eyes stray to the ship,"
  line "and Sparks's lit porthole."
options
  colour 9
  blank
  option J -> J14 " J = Just give up, leave the till to Killroy"
  option Ä -> K06 " Ä = Ärtsy's way!"
  option M -> K10 " M = Meddle with KILLROY"
  option ÄT -> J14 " ÄT = Tea, then home"
  blank
prompt " ( J, Ä, M, ÄT ) : "
  otherwise -> K09

# Off to Sparks: reached after choosing him at K07, after K08's glance at the
# ship, and after backing off from the hull, so it names no fault.
scene K09
  add score 5
  colour 10
  blank
  line "Now, how to reach Sparks?"
options
  colour 9
  blank
  option S -> K14 " S = Skid to her bow, gaze up"
  option E -> K15 " E = Edge along the pier, hail the ship"
  option X -> J14 " X = X out the whole Sunday, and slouch home to bed"
  blank
prompt " ( S, E, X ) : "
  otherwise again

# Killroy's program wakes up and offers to format the till.
scene K10
  set score 5
  colour 10
  blank
  line "You run KILLROY."
  line "The till's screen flashes and big letters appear:"
  colour 4
  line "FORMAT C: WILL ERASE IT ALL"
  colour 9
  line "Are you sure?"
  colour 4
  line "Below it, in small print: PRESS Y, YOU KNOW YOU WANT TO."
options
  colour 9
  blank
  option J -> K11 " J = Jab the Y key and trust to luck"
  option U -> K12 " U = Unplug the till at the wall socket"
  option O -> K13 " O = Overrule it: type N, then chase that prank all morning"
  blank
prompt " ( J, U, O ) : "
  otherwise again at menu

# Ending: the till is wiped; Ärtsy sells with a pencil.
scene K11
  set score 5
  colour 10
  blank
  line "You jab Y, and gulp."
  colour 12
  line "The disk grinds, and wipes away every sale Ärtsy made since 1987."
  line "At noon, the sailors troop in,"
  line "and Ärtsy, in a brand-new jotter, scrawls"
  line "their bills on page one with a stub of pencil."
  line "Score: Killroy 1."
  next -> end screen

# Ending: the plug is pulled in time, but the till is dead for the day.
scene K12
  set score 6
  colour 10
  blank
  line "You yank the plug. The till dies, but Ärtsy's records survive."
  line "At noon the sailors queue, and"
  line "Ärtsy borrows a bosun's calculator watch;"
  line "its battery dies at bill nine. The crew fumes."
  colour 12
  line "Tips: zero cents."
  next -> end screen

# Ending: the file is deleted, but the prank in memory forces a reboot, and
# the till has no system files to start from.
scene K13
  set score 7
  colour 10
  blank
  line "You type N and DEL KILLROY.EXE, but from memory it writes itself back."
  line "You chase it all morning, and at noon it reboots into the dark."
  colour 12
  line "Ärtsy guesses prices, too low."
  next -> end screen

# K14-K19: the freighter, from the ice under its hull to the radio-room door.
#
# On the ice under the hull. Saying nothing is as good as a shout.
scene K14
  add score 6
  colour 10
  blank
  line "So tall."
  blank
options
  colour 9
  option R -> K16 " R = Rap her rusty plates"
  option A -> K15 " A = Ahoy! Or a shy, half-said Aa"
  option I -> K17 " I = Inch up the gangplank"
  option T -> K09 " T = Too big! Her M alone's taller than you. Retreat"
  blank
prompt " ( R, A, I, T, Aa ) : "
  otherwise -> K15
  intended "the prompt lists "Aa", which is not a key"
  because "listed on purpose: Aa, like every unmatched answer there, goes on to K15, where A leads too"

# Bud the cook at the rail.
scene K15
  add score 4
  colour 10
  blank
  line "A round face in a woolly hat pops up over the rail far above."
  line ""Hey down there! I'm Bud, the cook. So what's the emergency?""
  line "You stammer, in your best computer magazine English: boot disk, till, noon."
  line "Bud strokes his beard. "Then you need Sparks. Good luck, friend."
  line "He dusts that IBM twice a watch, and he can't stand visitors. Not one."
  line "C'mon up!""
options
  colour 9
  blank
  option A -> K17 " A = Aye: follow Bud"
  option S -> K18 " S = Sneak round to the radio room"
  option E -> K16 " E = Explain it all, in full"
  blank
prompt " ( A, S, E ) : "
  otherwise again at menu

# Up the rope ladder to the cargo deck. Bud is named by the captain's shout,
# so the scene reads as a first meeting (K14) and as a second (K15); he
# mentions the password and the dog.
scene K16
  add score 3
  colour 10
  blank
  line "A rope ladder comes rattling down the hull and you climb up it rung by rung."
  line "On deck, the ship's cook in his woolly hat hears you out over black coffee."
  line ""BUD! MY COFFEE!" roars the bridge. Bud winks, and fills your mug."
  line ""Sparks? Have a bite first. Knock, and he'll want a password."
  line "Only his dog, Vee, and the captain get in without knocking.""
options
  colour 9
  blank
  option A -> K17 " A = A bite first: follow Bud below"
  option S -> K18 " S = Slip off to the radio room alone"
  blank
prompt " ( A, S, E ) : "
  otherwise again at menu
  intended "the prompt lists "E", which is not a key"
  because "listed on purpose though not offered: E, like every unmatched answer there, shows K16's menu again"

# Bud's galley: pancakes and sea stories. He is "the ship's cook" until he
# names himself in "say Bud sent you", which the gangplank route needs.
scene K17
  add score 3
  colour 10
  blank
  line "The ship's cook steers you inside."
  line "His galley smells of bacon, coffee, and engine oil, in that order."
  line ""Sit," he grunts, and drops a stack of pancakes the size of floppy disks"
  line "in front of you. "Five-and-a-quarter inch. Eat. Any errand can wait a bite.""
  line "Between bites he talks of Baltimore, of the sea, of thirty winters,"
  line "and his nephew, who owns a 486 with a sound card and never goes outside."
  line ""Sparks is the same, only with valves," he sighs. "Up top, first door."
  line "Never locked, mind, but barge in on him and he'll sulk till Baltimore.""
  line "He piles the last pancakes onto a plate and looks at you over his glasses."
  line ""The stove needs me. Take him these and say Bud sent you, or go it alone.""
  line "The pancakes vanish, and so does the morning: ten past eleven already."
lead
  line ""Go, go!""
options
  colour 9
  blank
  option L -> K21 " L = Leave the pancakes, and barge right in"
  option P -> K20 " P = Pancakes up: "Bud sent me!""
  blank
prompt " ( L, P ) : "
  otherwise again at menu

# The radio room door, its loudspeaker and the dog bowl with the password.
scene K18
  add score 4
  colour 10
  blank
  line "Ladder by ladder, you sneak up to the top deck."
  line "The sign says RADIO ROOM. Beside the door is a dog bowl marked VEE."
  line "You knock. Nobody opens, but a loudspeaker above you clicks."
  line "A drowsy voice: "The password?""
lead
  line "A dog whines."
options
  colour 9
  blank
  option V -> K21 " V   = V sign, then just walk in"
  option VEE -> K19 " VEE = Say "Vee" up into the loudspeaker, nice and clear"
  blank
prompt " ( V, VEE ) : "
  otherwise again at menu

# The loudspeaker lets you in.
scene K19
  add score 1
  blank
  colour 9
  line ""Vee. Correct. The door's open.""
  next -> K20

# K20-K28: Sparks, his PC and the boot disk, and the endings at noon.
#
# Sparks, his ham radio, his PC and his shoebox of floppies (his rule on
# them waits for K23, which every way in reaches); then he goes back to his
# log, munching (Bud's pancakes, or his own liquorice), so that K21 reads
# the same from here.
scene K20
  add score 5
  colour 10
  blank
  line "The door swings open on a glow of valves and ham radio sets."
  line "Sparks is a thin man in a cardigan, his dog Vee asleep at his feet."
  line "His PC stands on the chart desk: a real IBM, not some clone, and it gleams."
  line ""Password or pancakes, you always find a way in, eh?" He opens a shoebox."
  line ""All of DOS up to MS-DOS 5, with write-protect tabs: the only tabs I run.""
  line "Their labels are sticky. "Aunt Ärtsy's liquorice. I buy it on every trip.""
  line "He whisks the lid shut before you touch."
  line ""Now hush, I am logging the ice. Questions later," he says, cheeks full."
  line "Vee opens one eye at you, sighs, and snoozes on, across his slippers."
  line "You cough."
  next -> K21

# At Sparks's PC, however you got there: from his welcome, or barging in.
scene K21
  colour 10
  line "Sparks swivels round from his IBM, and glowers."
  line ""Well?" he snaps. "There goes my ice log, all of it. What is it? Quick!""
  line "Ärtsy's liquorice juts from his pocket."
options
  blank
  colour 9
  option K -> K23 " K = Keep it snappy"
  option P -> K22 " P = Praise his real IBM PC"
  blank
prompt " ( K, P ) : "
  otherwise again at menu

# Sparks glows with pride. The dog is the one at his feet on every way in.
scene K22
  add score 4
  colour 10
  blank
  line "Sparks turns red to the tips of his ears and beams."
  line ""You know your stuff," he says, and shows you his 9600 baud modem."
  line ""Bud calls it a toaster. Now sit down, and tell me your trouble.""
  line "He pulls up a second chair, and the dog at his feet thwacks her tail."
  next -> K23

# The plan: the narration shows the floppy, the shoebox and Sparks's rule
# afresh, since the barging routes never saw K20, and why COPY cannot carry
# the hidden system files; DEL KILLROY.EXE is in the request, so the three
# plans differ only in how the floppy is made.
scene K23
  add score 1
  colour 10
  blank
  line ""I need a boot disk to fix Ärtsy's till, then DEL KILLROY.EXE," you say."
  line "Which means IO.SYS and MSDOS.SYS, and no PC boots without those two."
  line "Both are hidden files; COPY is as blind to them as a plain DIR."
  line "In your pocket is a blank floppy; you never go anywhere without one."
  line "The shoebox by the IBM holds all his DOS disks, with SUPPLEMENTAL on top."
  line "It's a quarter to twelve; on deck the crew comb their beards."
  blank
  colour 13
  line ""Copies, yes, but no disk of mine leaves this room," says Sparks. "Ever.""
  line ""Show me you know how, then.""
options
  colour 9
  blank
  option 1 -> K24 " 1 = FORMAT A: /S on your floppy, then copy SYS.COM across to it,"
  line "     boot the till from it and type SYS C: to give it DOS back"
  option 2 -> K25 " 2 = DISKCOPY SUPPLEMENTAL, boot the till off it, SYS C:"
  option 3 -> K25 " 3 = FORMAT A: and COPY IO.SYS and MSDOS.SYS to it, boot the till, SYS C:"
  blank
prompt " ( 1, 2, 3 ) : "
  otherwise again at menu

# The disk is ready, and fair is fair.
scene K24
  add score 5
  blank
  colour 10
  line "The new boot disk clicks out of the drive and Sparks holds out a hand."
lead
  line ""And payment?""
options
  colour 9
  blank
  option S -> K26 " S = Shake hands and vow to keep him in liquorice all winter"
  option $ -> K27 " $ = Dollars: pay him Ärtsy's crisp ten-dollar bill"
  blank
prompt " ( S, $ ) : "
  otherwise again at menu

# Ending: a floppy that will not boot, and Killroy's last word.
scene K25
  set score 7
  colour 10
  blank
  line "You run back across the pier at noon."
  colour 12
  line "The sailors are already queueing at the counter."
  line "You slip the floppy in and restart the till. It whirs, then says:"
  colour 4
  line "Non-System disk or disk error. Replace disk and press any key"
  line "Taped under the keyboard, a note: NO SYSTEM ON C: EITHER"
  line "KILLROY WAS HERE, AND KILLROY WILL RETURN."
  colour 9
  line "P.S. Press any key."
  colour 4
  line "You press every key, then Ctrl-Alt-Del."
  colour 12
  line "The note goes from beard to beard down the queue, and the crew"
  line "roars with glee."
  line "Ärtsy sighs, takes a pencil from behind her ear, and adds it up by hand."
  line "Half the queue loses patience and trudges back to the ship."
  line "The till sulks under a tea towel for the whole day."
  blank
  line "Killroy, they say, told it at the computer club for a month."
  next -> end screen

# A promise of liquorice, the ten dollars waved off, and the run ashore.
scene K26
  add score 3
  colour 10
  blank
  line "He pushes back the $10 you offer."
  blank
  line ""Jars, not dollars!""
  blank
  line "You shake, and dash ashore."
  next -> K28

# Paid in dollars: Sparks adds his magazines to the deal.
scene K27
  add score 10
  colour 10
  blank
  line "Sparks holds up the bill."
  line "He tucks it into his cardigan and pats it twice as if it might purr."
  line ""Now that's fair," he says."
  blank
  line "He pulls a stack of American computer magazines from his desk drawer."
  line ""Take these, too, all the way from Baltimore. I've read them twice.""
  line "You race back across the pier with your disk and the magazines, and"
  line "the sailors cheer you all the way to the kiosk hatch."
  next -> K28

# The happy ending: the till's first honest receipt, after either run.
scene K28
  add score 1
  colour 12
  blank
  blank
  line "At noon the till boots KILLROY-free; the crew queue up, dollars out."
  line "Last, Killroy slinks up: LAKRITSI, 1 mk. No tabs: cash."
  next -> end screen

# Storyline J: the night of the disk. Act one runs from Ville's midnight
# call to the locked LOCKBOX in the lighthouse (J01-J48); act two from the
# LOCKBOX keypad through the lighthouse search to the endings (J49-J83).
storyline J

# J01-J08: out of bed, into the school, down to the club room. Each of these
# can still give up and go back to the hub.
#
# Ville's call: the master disk is gone.
scene J01
  add score 1
  blank
  colour 10
  line "Ville phones at midnight: "Killroy nicked PAVIS 3! Meet at school!""
options
  blank
  colour 9
  option S -> J02 " S = Sneak out!"
  option E -> J03 " E = Eat a slab of cold pizza for courage"
  option X -> hub " X = Back to bed this instant"
  blank
prompt " ( S, E, X ) : "
  blank after answer
  otherwise again at menu

# The dark school, Rautio's window lit.
scene J02
  add score 1
  colour 10
  blank
  line "You pedal through the snow to the school's gym door."
  colour 13
  line "Janitor Rautio's window is lit, and his radio croons."
lead
  colour 9
  blank
  line "He hums along."
options
  option K -> J04 " K = Knock now"
  option I -> hub " I = It is too cold, go home"
  option A -> J05 " A = Aim a big snowball"
  blank
prompt " ( K, I, A ) : "
  blank after answer
  otherwise again at menu

# Cold pizza costs time.
scene J03
  add score -1
  colour 10
  blank
  line "The pizza makes you so drowsy that ten precious minutes vanish into the couch."
  blank
  next -> J01 at menu

# The side door.
scene J04
  colour 10
  blank
  line "A polka plays. Door's ajar."
options
  colour 9
  blank
  option O -> J07 " O = Open it and tiptoe into the dark hallway"
  option P -> J06 " P = Peek round first, torch held high"
  option E -> hub " E = Err, maybe just go home"
  blank
prompt " ( O, P, E ) : "
  blank after answer
  otherwise again

# The snowball finds the wrong car.
scene J05
  add score -1
  colour 10
  blank
  line "It misses Rautio's window and hits the principal's Lada, left overnight."
  line "Its alarm whoops across the yard. Rautio simply turns his radio up to drown it."
  blank
  next -> J02 at menu

# Caught peeking: home in shame.
scene J06
  add score -1
  colour 12
  blank
  line "Your own torch gives you away. Rautio's beam finds you. You run home."
  blank
  next -> hub

# The dark hall and Rautio's voice.
scene J07
  add score 1
  colour 10
  blank
  line "The dark hall smells of floor polish and wet gym shoes."
  colour 13
  line ""Who's there?" booms Rautio from the gym."
  colour 9
options
  blank
  option I -> J08 " I = Ignore him and go down to the club room"
  option M -> J04 " M = Miaow like a cat and slip back to the door"
  option P -> hub " P = Pedal home now and forget it all"
  option O -> end screen " O = Own up; Rautio: BED"
  blank
prompt " ( I, M, P, O ) : "
  blank after answer
  otherwise again at menu

# The club room and Killroy's sticker.
scene J08
  add score 1
  colour 10
  blank
  line "In the club room, a dozen 386s sleep under their dust covers."
lead
  colour 13
  line "The disk box, empty, reads: KILLROY WAS HERE"
options
  colour 9
  blank
  option MC -> J11 " MC = Make a Modem Call to the BBS!"
  option S -> J09 " S  = Search the desks for more clues, drawer by drawer"
  option Y -> J10 " Y  = Yell: Ville, in here?"
  option Ss -> J12 " Ss = Ssshh! Listen now"
  option O -> J07 " O  = Out to the hall"
  option P -> hub " P  = Go home"
  blank
prompt " ( MC, S, Y, Ss, O, P ) : "
  otherwise again at menu

# J09-J14: the clue, and the last chance to go home to bed.
#
# Killroy's map.
scene J09
  add score 1
  colour 13
  blank
  line "A drawer tagged KILLROY holds a map!"
  blank
  next -> J13

# Nobody answers but a polka.
scene J10
  colour 13
  blank
  line ""VILLE?" No Ville. Rautio's polka stops. Then it plays on."
  blank
  next -> J08 at options

# Killroy boasts on the BBS.
scene J11
  colour 13
  blank
  line "KILLROY: Party at the lighthouse tonight, bring pop"
  line "KILLROY: The fair will have a new star on Saturday"
  colour 10
  line "You hang up before the phone bill grows."
  blank
  next -> J08 at options

# A sneeze instead of silence.
scene J12
  add score -1
  colour 13
  line ""Ssshh!" Atchoo! Stupid dust."
  blank
  next -> J08 at options

# The point of no return: the lighthouse across the ice.
scene J13
  add score 1
  colour 10
  blank
  line "Red ink rings the old lighthouse. KILLROY is scrawled beneath."
  line "Through the club-room window, its lamp burns. It's been dark for years!"
  line "His hideout, then!"
options
  colour 9
  blank
  option J -> J15 " J = Jog down to the shore"
  option K -> J14 " K = Kip at home now"
  option R -> end screen " R = Resign, nap"
  blank
prompt " ( J, K, R ) : "
  otherwise again

# The quiet ending: home to bed.
scene J14
  colour 10
  line "Home through deep snow. Killroy gets clean away with it."
  next -> end screen

# J15-J24: Aunt Ärtsy's kiosk and the ride across the ice on PUM.
#
# The harbour kiosk.
scene J15
  add score 1
  colour 10
  blank
  line "At the 24-hour kiosk, Aunt Ärtsy polishes a jar marked LAKRITSI."
options
  colour 9
  blank
  option P -> J16 " P = Pay for a hot cocoa to warm your frozen fingers"
  option U -> J17 " U = Unwrap a liquorice stick from that big jar"
  option M -> J18 " M = Mention Killroy and your stolen PAVIS 3"
  blank
prompt " ( P, U, M ) : "
  otherwise again

# Cocoa.
scene J16
  add score 1
  colour 10
  blank
  line "Over cocoa you tell all. Ärtsy eyes the lamp."
  next -> J18

# Liquorice.
scene J17
  add score 1
  colour 10
  blank
  line "Salty-sweet! You tell all; she eyes the lamp."
  next -> J18

# Ärtsy's snowmobile; her tip only for those who ask.
scene J18
  colour 10
  blank
  when answer is M
    line ""The rascal! He went over the ice at ten.""
  end
  line "She pats PUM, her red snowmobile."
  line ""Take it.""
options
  colour 9
  blank
  option PUM -> J19 " PUM = Borrow PUM and yank its cord"
  option X -> J25 " X = Say no thanks and stroll across the ice to the far lighthouse"
  blank
prompt " ( PUM, X ) : "
  otherwise again

# PUM warms up and drinks the first of its fuel.
scene J19
  set poolStart 100
  add score 1
  colour 10
  blank
  line "PUM starts with a bang that wakes the whole harbour, then purrs softly."
  line "Ärtsy raps the cheapo meter. It boasts{poolStart}litres!"
  line ""Mind you, it guzzles petrol like a Lada with a hole in it," she confides."
  line "Blue smoke billows; the kiosk window fogs up."
  reseed from clock
  set draw random 50
  set pool poolStart - draw
  colour 12
  line "The meter swears the warm-up ate{draw}of the 100; PUM's got{pool}to burn."
lead
  colour 10
  line "PUM idles."
options
  colour 9
  blank
  option PUM -> J20 " PUM = Ride PUM onto the ice"
  option X -> J25 " X = eXit PUM and walk on to the lighthouse"
  blank
prompt " ( PUM, X ) : "
  otherwise again at menu

# The ride across the bay drinks the rest.
scene J20
  add score 2
  colour 10
  blank
  line "PUM bounces down onto the frozen bay, its meter claiming{pool}litres."
  line "The lighthouse grows slowly in the headlamp,"
  line "and ice grit stings your nose."
  set draw random 70
  set pool pool - draw
  blank
  colour 12
  line "Headwind. The meter fibs: USED={draw}L on this leg. FUEL={pool}L. Brrr."
  line "The engine alone knows."
  next if pool <= 5 -> J21
  next if pool <= 20 -> J22
  next -> J23

# Empty tank.
scene J21
  colour 12
  line "PUM dies short of the island: meter or no meter, it's dry. You push it on."
  next -> J23

# Just enough.
scene J22
  add score 1
  line "PUM coughs and splutters, but limps to the island jetty."
  next -> J23

# The island.
scene J23
  colour 10
  line "Land, at last!"
options
  colour 9
  blank
  option L -> J25 " L = Leave PUM and trudge up to the tower"
  option A -> J24 " A = About turn and back to town"
prompt " ( L, A ) : "
  otherwise again

# Chickening out at the last moment.
scene J24
  add score -2
  colour 12
  blank
  line "You turn your back on the lamp and trudge home. Killroy wins."
  line "On Monday Ärtsy bills Dad for every drop PUM drank."
  next -> end screen

# J25-J37: into the lighthouse and up past the Koskinen twins.
#
# The locked door.
scene J25
  add score 1
  colour 10
  blank
  line "The grey lighthouse towers over you, its lamp blinking at the moon."
  blank
  line "The door's locked and KILLROY WAS HERE is sprayed across it."
lead
  colour 10
  line "It's -25°C."
options
  colour 9
  blank
  option D -> J27 " D = Dig free the coal chute by the wall"
  option X -> J28 " X = Prise off a rotten shutter, slip in"
  option 2 -> J26 " 2 = Knock twice and shout "Pizza!""
prompt " ( D, X, 2 ) : "
  otherwise again at menu

# The secret knock works.
scene J26
  add score 5
  colour 10
  blank
  line "Knock, knock. Squeak!"
  line "A yawning boy in socks yells "Pizza!" to his twin, and plods off."
  line "You slip in, right behind."
  next -> J28

# Down the coal chute.
scene J27
  add score 1
  colour 10
  blank
  line "You dig out the coal chute and slide down into a coal hole."
  line "Coughing coal dust, you're in. The stairs go up."
  next -> J28 at menu

# Inside at last; its lead line keeps whatever colour came before.
scene J28
  add score 1
  colour 10
  blank
  line "Inside, it smells of fish."
  line "The stairs spiral up."
lead
  line "Nets drip."
options
  colour 9
  blank
  option A -> J30 " A = Ascend now"
  option R -> J29 " R = Run all the way back to bed"
  blank
prompt " ( A, R ) : "
  otherwise again at menu

# Running away across the ice.
scene J29
  add score -2
  colour 12
  blank
  line "You run back across the ice, and behind you, the lamp winks, and winks."
  line "Your boots fill with slush. You watch the fair from bed, with flu."
  next -> end screen

# The twins at their card table.
scene J30
  add score 2
  colour 10
  blank
  line "Midway up the spiral stairs you hear voices and the slapping of cards."
  line "Two pairs of socks: the Koskinen twins, at poker."
  line "Seven aces."
options
  colour 9
  blank
  option J -> J34 " J = Jump past them into the dark"
  option R -> J32 " R = Reason with the two tired boys"
  option K -> J31 " K = Kick over their table"
  blank
prompt " ( J, K, R ) : "
  otherwise again at menu

# Kicking the table.
scene J31
  add score -2
  blank
  colour 12
  line "Cards fly; the twins snowball you all the way to your gate."
  next -> end screen

# The twins are fed up with Killroy.
scene J32
  add score 2
  colour 10
  blank
  line "You perch on the step by them."
  line ""We're sick of Killroy," says a twin. "He never shares his pizza.""
  line ""He cheats at cards, too," adds his brother."
  blank
  colour 13
  line ""He's at the top, with your disk. Go on, we never saw you.""
  colour 10
  line "A thumbs-up."
options
  colour 9
  blank
  option R -> J38 " R = Run on up, with a thank-you"
  option J -> J33 " J = Join their card game for one go"
  blank
prompt " ( R, J ) : "
  otherwise again at menu

# Cards until dawn.
scene J33
  add score -2
  colour 12
  blank
  line "By dawn you're ten marks up, a disk down."
  next -> end screen

# Past the twins in the dark.
scene J34
  add score 2
  colour 10
  blank
  line "You leap past the card table and on up the next flight, into the dark."
  line "Behind you, a chair tips over, and its clatter rings all up the stairs."
  colour 13
  line ""Hey! Who was that?" shouts one of the twins from the table."
lead
  colour 10
  line "Up, or down?"
options
  colour 9
  blank
  option S -> J35 " S = Step back down and talk to both twins like a real grown-up"
  option E -> J36 " E = Escape back down the stairs and out into the snow"
  option X -> J37 " X = Bolt upward!"
  blank
prompt " ( S, E, X ) : "
  otherwise again at menu

# Making up with the twins.
scene J35
  add score 2
  colour 13
  line ""Fine, no harm done," grumble both twins. "Killroy's up top. Go on.""
  colour 10
  line "A twin riffles the deck, winks."
  next -> J32 at menu

# Fleeing: whatever was gathered shrinks to a small score.
scene J36
  colour 13
  when score <= 20
    set score 5
  end
  when score >= 20
    set score 6
  end
  blank
  line ""Don't come back!" yell the twins. Killroy, up top, never even woke."
  colour 12
  line "The fair's his."
  next -> end screen

# On up the stairs.
scene J37
  add score 1
  colour 13
  blank
  line ""Stop him!" Nobody moves."
  next -> J38

# J38-J48: the lamp room, Killroy and his LOCKBOX.
#
# The door to the lamp room; every look at it takes nerve.
scene J38
  colour 10
  blank
  line "At last, the top step."
  line "A broom cupboard and a door: LAMP ROOM, PRIVATE."
  line "Behind it a PC fan roars, and someone snores through it."
  line "Hush. Then cards."
lead
  add score 1
  colour 10
  line "Snort. Zzz."
options
  colour 9
  blank
  option S -> J39 " S = Sneak on into the lamp room"
  option H -> J40 " H = Hole up in the cupboard"
  option E -> J41 " E = Escape down the stairs and home to bed"
  blank
prompt " ( S, H, E ) : "
  otherwise again at menu

# Killroy asleep beside the LOCKBOX.
scene J39
  add score 2
  colour 10
  blank
  line "You tiptoe in. The great lamp turns."
  line "Killroy snores by his 286, which is showing a chess game."
  line "Bolted to the desk is a steel disk box with a tiny keypad. It says LOCKBOX."
  line "You tread on the one noisy board."
  next -> J43

# The broom cupboard.
scene J40
  add score 1
  colour 10
  blank
  line "The broom cupboard reeks of paraffin and old socks."
lead
  colour 10
  line "Through the keyhole: two boots and a snore."
  blank
options
  colour 9
  option A -> J42 " A = Await a better moment to go in"
  option S -> J39 " S = Sneak in this instant"
  blank
prompt " ( A, S ) : "
  otherwise again at menu

# Giving up at the top: a big score shrinks, a small one is cut to 3.
scene J41
  when score >= 10
    add score -10
  end
  when score <= 10
    set score 3
  end
  colour 10
  blank
  line "You run down the stairs and out."
  line "The twins stare as you pass. Upstairs, Killroy snores on with your disk."
  line "By Saturday he has put his own name on PAVIS 3 and the fair gives him a prize."
  blank
  colour 12
  line "You clap from the back row. The prize: a dot matrix printer."
  next -> end screen

# Waiting out the snores.
scene J42
  add score 1
  colour 10
  blank
  blank
  line "A mop drips. Time does too."
  line "Killroy's snores swell till the paraffin tins by you hum along."
  line "Now he must be out cold. In you go, then."
  next -> J39

# Killroy wakes and gloats; every look at him takes nerve.
scene J43
  line "With a start Killroy wakes up, pops some liquorice in, and grins."
  colour 13
  line ""Saw my lamp from town, then? I rewired it myself," he yawns."
  line ""Your disk is in my LOCKBOX, solid steel. And there it'll stay.""
  line ""The code has eight letters. Guess, and you'll still be at it in 2000.""
  line ""On Saturday, PAVIS 3 goes to the fair as mine. Call it KILLROY 3, eh?""
  line ""Catchy, right?""
  line ""Beg, or beat me at a game for the box. I never, ever refuse a game.""
lead
  add score 1
  blank
  colour 10
  line "Killroy folds his arms and waits, smug."
  blank
options
  colour 9
  option S -> J45 " S = Settle it with a quick duel of Pong"
  option P -> J44 " P = Plead with him to give the disk back before Saturday"
  blank
prompt " ( S, P ) : "
  otherwise again at menu

# Pleading only makes him laugh.
scene J44
  add score 1
  colour 10
  line "You ask for the disk."
  line "Twice, and nicely. Killroy laughs so hard he tumbles off his seat."
  line ""Begging? Actual begging? Ooh, my ribs!""
  line "Back on his seat, he wipes his eyes. "Brought any liquorice? No?""
  line "On the 286 behind him a chess knight leaps right off the board."
lead
  blank
  colour 10
  line "Yet his eyes keep darting to that knight, and then back to you."
  line "Your move."
  blank
options
  colour 9
  option S -> J46 " S = Show him the bug in the chess game on his monitor"
  option E -> J47 " E = Explain what Saturday's fair means to you and to Ville"
  blank
prompt " ( S, E ) : "
  otherwise again at menu

# The great Pong duel.
scene J45
  add score 6
  blank
  colour 13
  line ""A duel? You're on!""
  colour 10
  line "Killroy loads Pong on his 286 and tosses you a wobbly joystick."
  line "The PC speaker pips as the ball zips across the green screen."
  line "Point for him, point for you, all the way up to eight all."
  line "The twins creep up to watch, sides forgotten, eating Killroy's crisps."
  line "At nine all Killroy hits the turbo button. The ball turns into a blur."
  line "You keep calm: turbo or no turbo, you aim where his paddle never goes."
  line "The ball slips past his paddle: ten points to nine! The twins go wild."
  line "Killroy stares at the screen, then at you, and then at the twins."
  line ""Fine, you win the box," he snarls. "Now open it. Take all night!""
  line "And off he storms."
  next -> J48

# The bug in Killroy's chess game.
scene J46
  add score 2
  colour 10
  blank
  line "You point at his screen, where his chess game is open."
  line ""Your knight jumps off the board on move three," you say gently."
  line "Killroy sighs. "I know. I was stuck for weeks.""
  line ""Your code has nine squares a row. Chess uses eight." He turns pink."
  line "He mends it there and then, and for a while he forgets to sneer."
  line "Then, "Enjoy your box!" He stalks off."
  next -> J48

# What the fair means.
scene J47
  add score 1
  colour 10
  blank
  line "You tell him about the fair. Then, about Ville."
  blank
  line "How you two built PAVIS 3 over a whole winter of cold pizza and bugs."
  line "How Ville's mum sewed a banner: PAVIS 3 - NOW IN SIXTEEN COLOURS!"
  line "Killroy stares at his shoes a long while. For once he has nothing to say."
  line "He waves you on."
  next -> J48

# Alone with the LOCKBOX.
scene J48
  colour 10
  blank
  line "In puffs Ville at last, with liquorice: "Mum caught me! Ärtsy sent me over!""
lead
  blank
  colour 10
  line "The LOCKBOX keypad says ENTER CODE, EIGHT LETTERS."
  blank
options
  colour 9
  option S -> J49 " S = Set to work on the keypad, even if it takes till the year 2000"
  option X -> end screen " X = Quit; the fair crowns KILLROY 3"
  blank
prompt " ( S, X ) : "
  otherwise again at menu

# J49-J56: the keypad, then the keeper's room with Ville: his chatter, his
# liquorice and his sandwich, and the hatch down to the cellar.
#
# The LOCKBOX keypad. Once the terminal has been seen, the code's option line
# and the white lines about the yellow note show; the code works either way.
scene J49
  add score 5
  blank
  colour 13
  line "Ville taps his fingers on the lid."
  blank
  colour 10
  line "The keypad is sticky with liquorice, and its red light blinks."
lead
  colour 10
  line "ENTER CODE"
options
  colour 9
  blank
  option J -> J50 " J = Jog downstairs and look around"
  option R -> J52 " R = Rummage in Killroy's junk corner"
  when flagA = 1
    option LAKRITSI -> J66 " LAKRITSI = Tap it in, one letter at a time, breath held"
  end
  option KILLROY -> end screen " KILLROY = His name, surely! Wrong, the disk's his"
  blank
  when flagB = 1
    colour 15
    line "Your heart thumps like a dot matrix."
  end
  when flagB = 1
    colour 15
    line ""Go on," Ville hisses. "All capitals.""
  end
  when flagA = 1
    colour 15
    line "Every key smells of Ärtsy's salty jar."
  end
  blank
  colour 9
prompt " ( J, R, KILLROY ) : "
  otherwise again at menu
  intended "the prompt does not list key "LAKRITSI""
  because "the code word is the puzzle: the jar at the kiosk shows it, J78's yellow note hints at it, and then its option line shows"

# The keeper's room below, searched with Ville.
scene J50
  add score 2
  colour 10
  blank
  line "Down in the keeper's room the stove is cold and the clock has stopped."
  line "Ville pokes in every drawer: string, a fuse, a 1987 diary, no disk."
lead
  colour 10
  line ""So," says Ville, "what now, boss?""
options
  colour 9
  blank
  option A -> J51 " A = Ask Ville for clues"
  option H -> J53 " H = Head down a hatch to the cellar"
  blank
prompt " ( A, H ) : "
  otherwise again at menu

# Ville talks and talks. The lead line has no colour of its own: the scene's
# green the first time, the option blue after an unmatched answer.
scene J51
  add score 1
  colour 10
  line "Ville talks about the ice, the snow, his cat, his cousin's modems."
  line "Even his liquorice doesn't slow him down."
lead
  line "He inhales."
options
  colour 9
  blank
  option I -> J55 " I = Interrupt him, but politely"
  option S -> J56 " S = Share your sandwich so that his mouth is busy"
  option O -> J54 " O = Ogle Ville's bag of liquorice until he shares it"
  blank
prompt " ( I, S, O ) : "
  otherwise again at menu

# Killroy's junk: everything but the code.
scene J52
  add score 2
  colour 10
  line "You dig through Killroy's junk in a dim corner of the lamp room."
  line "Old comics, a broken joystick, a manual for a dot matrix printer, a hat."
  line "Liquorice wrappers by the dozen, every one printed with Ärtsy's stamp."
  line "A floppy labelled TOP SECRET turns out to hold a recipe for fish pie."
  line "Also on it is AUTOEXEC.BAT. Eight letters! "Too obvious," yawns Ville."
  line "You wipe your hands on your jeans and follow Ville down the stairs."
  next -> J50

# The cellar. The lead line keeps the colour of whatever scene came back here.
scene J53
  add score 3
  colour 10
  line "The hatch creaks. Below is a cellar of barrels, ropes and frozen potatoes."
  line "Ville bumps his head on a beam and says a word Rantala's BBS would ban."
  line "At the far end, a rusty door is marked BOILER ROOM in stencilled letters."
  line "Something behind it clanks, then wheezes."
lead
  line "A pipe groans."
options
  colour 9
  blank
  option O -> J57 " O = Open the boiler-room door, boldly"
  option H -> J58 " H = Hide behind the barrels for a while"
  blank
prompt " ( O, H ) : "
  otherwise again at menu

# Liquorice loosens Ville's tongue about Killroy's sweet tooth.
scene J54
  add score 2
  colour 10
  line "With a sigh Ville shares one."
  line "Between bites he says Killroy would live on liquorice, if allowed to."
  line "Aunt Ärtsy orders the salty kind in just for him, twenty kilos every month."
  line "Chewing on that, the pair of you climb down the hatch"
  line "into the cellar of barrels, ropes and the BOILER ROOM door."
  next -> J53 at menu

# Ville's one useful fact: a hidden terminal somewhere in the lighthouse.
scene J55
  add score 5
  colour 10
  line "You ask him to slow down. Ville gulps, counts to three and goes on slower."
  line ""One, Killroy loves liquorice. And two...""
  line "Ville's cousin runs the BBS, and lately he has had a strange caller."
  line "Each midnight someone dials in on the lighthouse's own phone line."
  line "Nobody has lived on Majakkasaari for years, and yet its phone bill is paid."
  colour 13
  line ""Killroy's 286 up top has no modem, so he dials from below. To the hatch!""
  line "Down he hops: "Barrels! BOILER ROOM!""
  next -> J53 at menu

# A sandwich on the keeper's bunk; each showing earns its points again.
scene J56
  add score 2
  colour 10
  blank
  line "On the keeper's bunk you share the sandwich from your parka pocket."
  line "Rye bread, cheese and a gherkin. Ville is quiet at last."
  line "In the hush you hear the great lamp grinding round far above you."
  line ""Plan?" asks Ville."
options
  colour 9
  blank
  option S -> J73 " S = Sing the club song loudly, to keep your spirits up"
  option M -> J74 " M = Make a plan on the greasy sandwich paper, like a real general"
  line "     (Ville's pencil, badly chewed)"
  blank
prompt " ( S, M ) : "
  otherwise again

# J57-J65: the boiler room, Pirkko the parrot and the niche behind the boiler.
#
# The boiler room and Pirkko the parrot. The niche's option line shows once
# the knocking has found it, but the key always works.
scene J57
  add score 2
  colour 10
  line "The fire is fed; behind the boiler, air sighs."
  line "A marine radio crackles on a shelf."
  line "On the copper pipe, by a full seed tray, sits a parrot tagged PIRKKO."
lead
  colour 10
  line "Pirkko tilts her head, eyeing your shiny torch."
options
  colour 9
  blank
  option K -> J75 " K = Knock on every wall, ear to the bricks, and listen for hollows"
  option T -> J68 " T = Tune the radio"
  option P -> J59 " P = Pat Pirkko, nice and slow"
  when flagC = 1
    option N -> J65 " N = Nip into the niche now"
  end
  blank
prompt " ( K, T, P, N ) : "
  otherwise again at menu

# Hiding behind the barrels finds only a mouse.
scene J58
  add score 1
  colour 10
  line "Behind the barrels a mouse squeaks."
  line "You follow it to the boiler room. The fire is lit!"
  line "A radio, and a parrot tagged PIRKKO."
  next -> J57 at options

# Pirkko grows fonder with every pat. The bonus is tested before the pat is
# counted, the next scene after.
scene J59
  add score 2
  when tally >= 7
    add score 3
  end
  colour 13
  line ""Kraak! Pirkko wants a salty sweet!" She bobs, beak agape."
  add tally 1
  next if tally = 3 -> J60
  next if tally = 4 -> J61
  next if tally = 5 -> J62
  next if tally = 6 -> J63
  next if tally >= 7 -> J64
  next -> J57 at options

# Pirkko's ever louder squawks, from a nibble to Killroy's own voice.
scene J60
  add score 1
  colour 10
  line "Pirkko nibbles your cuff in a friendly sort of way."
  next -> J61

scene J61
  add score 1
  blank
  colour 12
  line "One more pat, one more notch of volume."
  line "The boiler pipes ring along, and Ville's ears go pinker."
  next -> J57 at options

scene J62
  add score 1
  blank
  colour 12
  line "Pirkko flaps both wings and knocks a big spanner off a shelf."
  next -> J57 at options

scene J63
  add score 1
  colour 10
  line "Pirkko hops onto your shoulder and clears her throat."
  colour 12
  line "Ville sensibly takes cover."
  next -> J57 at options

scene J64
  add score 1
  colour 12
  line "Pirkko puffs herself up to twice her size and opens her beak wide."
  line "Pipes rattle. The boiler booms. Your ears ring."
  colour 13
  line ""KILLROY WAS HERE!" she cries in Killroy's voice."
  next -> J57 at options

# The niche behind the boiler.
scene J65
  add score 1
  colour 10
  blank
  line "You squeeze through a gap behind the boiler into a niche."
  line "On a crate sits a PC, boiler-warm, its modem lead up the wall."
  line "Beside it is a box of LAKRITSI; on the wall, a poster of a huge walrus."
  line "A sleeping bag, a kettle and socks drying on the pipe: his winter den."
  line "Ville whistles. "A modem, a walrus, dry socks! Five-star hotel!""
options
  colour 9
  blank
  option N -> J76 " N = Nibble on Killroy's liquorice, just for science"
  option P -> J77 " P = Peek behind the poster of the walrus"
  option S -> J78 " S = Switch his PC on and see what it has to say"
prompt " ( N, P, S ) : "
  otherwise again at menu

# J66-J67: the LOCKBOX opens, and the best ending.
#
# The box opens: the master disk and Killroy's chess game RATSU. The prompt
# shows only first letters; the keys are the whole words.
scene J66
  colour 10
  blank
  line "The keypad reads CODE OK. The lid stands open."
  line "Inside lies your PAVIS 3 master disk, not a scratch. Ville does a jig."
  blank
  line "Beneath it is a second disk, RATSU, UNFINISHED: that's Killroy's chess game."
  blank
options
  colour 9
  option RATSU -> J67 " RATSU = Take it to him and help"
  option XX -> end screen " XX    = Wipe RATSU: disk kept, Ville lost"
  blank
prompt " ( R, X ) : "
  otherwise again
  intended "the prompt lists "R", which is not a key"
  because "the prompt shows only first letters; the option lines show the whole words to type"
  intended "the prompt lists "X", which is not a key"
  because "the prompt shows only first letters; the option lines show the whole words to type"
  intended "the prompt does not list key "RATSU""
  because "the prompt shows only first letters; the option lines show the whole words to type"
  intended "the prompt does not list key "XX""
  because "the prompt shows only first letters; the option lines show the whole words to type"

# The best ending: the fair, with both games side by side.
scene J67
  colour 10
  blank
  line "You and Ville run down with both disks and find Killroy sulking on a rock."
  line "You hand over RATSU and offer to help him finish it before Saturday's fair."
  line "Ville holds out his liquorice."
  line "Killroy takes one, grins and asks if you can draw a horse in ASCII."
  line "All the way home over the ice, Killroy sketches knights in the air."
  line "On Saturday the school gym is packed for the big Rantala computer fair."
  line "PAVIS 3 draws a queue to the door, and so does RATSU at the next table."
  line "Killroy shakes hands with you and Ville, and says you both saved his game."
  line "Aunt Ärtsy brings free liquorice for all of you, by the crate."
  line "Even Rautio applauds."
  blank
  colour 12
  line "Back at the club that night, you find a new sticker on the disk box."
  line "It says: KILLROY WAS HERE. SO WERE MY FRIENDS. THANKS."
  next -> end screen

# J68-J72: the marine radio's three channels.
#
# The marine radio.
scene J68
  blank
  colour 10
  line "The set hums."
options
  colour 9
  option 1 -> J69 " 1 = Channel 1, the harbour"
  option 2 -> J70 " 2 = Channel 2, coast patrol"
  option 3 -> J72 " 3 = Channel 3, town station"
  option P -> J57 at options " P = Power the set off; turn around"
  blank
prompt " ( 1, 2, 3, P ) : "
  otherwise again

# Channel 1: Aunt Ärtsy at the kiosk asks after you.
scene J69
  add score 2
  colour 10
  blank
  line "A voice crackles: it is Ärtsy."
  line "She asks if you found what you were after and if you're warm."
  line "You say yes to both. Only one is the truth."
  blank
  line "Ärtsy says: over and out."
  line "Then she says it again. She likes how it sounds."
  blank
  next -> J68

# The coastguard. The second call brings them, before any text is printed.
scene J70
  colour 10
  add score 1
  add repeatCount 1
  when repeatCount <> 2
    line "A deep voice: "Coastguard here. Who is it?""
    line "You say nothing. The voice says they will come over if you call again."
    blank
    line "You decide not to call again. Probably. Almost surely. Well, maybe."
    line "Pirkko burps."
    line "Your finger hovers over the switch, and Ville holds his breath."
  end
  next if repeatCount = 2 -> J71
  next -> J68

# The coastguard takes you home with the disk still locked away.
scene J71
  add score -5
  colour 12
  line "Pirkko squawks into the mike. A hovercraft whisks you home, box unopened."
  line "Ville sobs."
  next -> end screen

# Radio Rantala's request hour.
scene J72
  add score 1
  colour 10
  line "Radio Rantala is doing its requests."
  line "A polka for janitor Rautio, from his aunt."
  line "Ville dances a little polka round the hot boiler."
  line "You turn the volume down before his flying boots knock Pirkko off her perch."
  next -> J68

# J73-J77: what points to the code: the plan on the bunk, the hollow wall,
# the niche's liquorice and drawing.
#
# The club song in the keeper's room.
scene J73
  add score 1
  colour 10
  line "You sing the club song. Ville joins in off key."
  line "The cold stove hums it back, even flatter. Ville grins: "Right. Now a plan.""
  next -> J74

# The plan: the code must be something Killroy loves.
scene J74
  add score 1
  colour 10
  line "You smooth out the sandwich paper and start a master plan."
  line "Point one: Killroy chose the code for his LOCKBOX."
  line "Point two: people pick words they love."
  line "Point three: what does Killroy love, apart from annoying everyone?"
  line "Ville says "Himself!" You write it down."
  line "Then you cross it out. HIMSELF makes only seven letters."
  line "There must be one other thing."
  line "Ville frowns. Then he clicks his fingers and gabbles away."
  next -> J55

# Knocking finds the hollow wall behind the boiler.
scene J75
  set flagC 1
  colour 13
  blank
  line "Tap. Tap. Tonk!"
  line "Behind the boiler hides a niche."
  next -> J57 at options

# The niche's liquorice and the drawing behind the poster.
scene J76
  add score 1
  colour 10
  line "The liquorice is the salty black kind."
  line "Ville says it's the best kind Aunt Ärtsy sells, and he would know."
  line "You chew one, and your tongue goes numb."
  next -> J65 at menu

scene J77
  add score 1
  colour 10
  line "The walrus hides a sketch."
  line "A knight, titled RATSU."
  next -> J65 at menu

# J78-J83: Killroy's terminal and his files.
#
# Killroy's terminal and its files. The keys are tested 0 to 5 while the lines
# list 1 to 5 first; any other number runs the scene again, flags and all.
scene J78
  set flagB 1
  set flagA 1
  blank
  colour 10
  line "A yellow note on the screen: MY SWEET, AS ON THE JAR."
  line "His C: drive has five files:"
  blank
options
  colour 9
  option 1 -> J79 " 1 = MAIL.TXT, letters"
  option 2 -> J80 " 2 = DIARY.TXT, secret"
  option 3 -> J81 " 3 = PRANKS.TXT, plans"
  option 4 -> J82 " 4 = SWEETS.TXT, list"
  option 5 -> J83 " 5 = ALARM.EXE, test"
  option 0 -> J49 " 0 = Log off, climb back up to the LOCKBOX, and tackle its keypad"
  blank
prompt number " ( 1, 2, 3, 4, 5, 0 ) : "
  otherwise again

# One line from each file.
scene J79
  add score 1
  blank
  colour 10
  line "MAIL.TXT: Dear Aunt Ärtsy, the usual jar, please. K."
  next -> J78

scene J80
  add score 1
  blank
  colour 10
  line "DIARY.TXT: RATSU can't be done by Saturday. Plan B: nab PAVIS 3."
  next -> J78

scene J81
  add score 1
  blank
  colour 10
  line "PRANKS.TXT: If Ärtsy refuses me a tab: her till. Ha!"
  next -> J78

scene J82
  add score 1
  blank
  colour 10
  line "SWEETS.TXT: Liquorice, liquorice, salty liquorice, and more of it."
  next -> J78

scene J83
  add score 1
  blank
  colour 12
  line "ALARM.EXE: The PC speaker wails like a foghorn, and Ville hits the deck."
  next -> J78

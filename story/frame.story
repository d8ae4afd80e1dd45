# The frame around the storylines: the title screen, the author's notes,
# the hub and the end screen.
storyline frame
start title screen

# Shown every time the program starts or the player wanders off the two
# answers: it always starts from a clean screen and a fresh score.
scene title screen
  clear
  set tally 1
  set score 1
  blank
  blank
  colour 11
  line "                  Halmond production presents PAVIS 3 v1.00ß"
  colour 13
  line "                Tässä storyssä voit valita miten tarina jatkuu!"
  line "                            ( Melkein joka kohdassa! )"
  blank
  colour 15
  blank
  blank
  blank
  line "           EI SITTEN MUUTA KUIN CAPS-LOCKki PÄÄLLE, JA ANTI PALAA!!!!"
  blank
  blank
  line "If you want MORE information type I."
  line "If you want continue this program type C"
  # The answer is typed between the arrows.
  colour 11
  locate 20 35
  line "==>   <=="
  colour 15
  locate 20 39
prompt ""
  key I -> info screen
  key C -> hub
  otherwise again
  intended "key "I" has no option line"
  because "the title screen has no option block: its own lines tell the two keys, typed between the arrows"
  intended "key "C" has no option line"
  because "the title screen has no option block: its own lines tell the two keys, typed between the arrows"

# The author's notes: how to play, then back to the title screen.
scene info screen
  clear
  colour 10
  line " Tervetuloa informaatio ruutuun..."
  line "                             Halmond product presents"
  line "                         PAVIS 3 - interaktiivi versio 1.00ß"
  blank
  line "Most scenes end with a menu of choices. Type the key you want, and press the"
  line "Enter key. Unlisted answers may lead on too."
  blank
  line "Switch Caps Lock on: most keys are capitals (type others as shown),"
  line "and a small j is not a J, not even in sleepy Rantala."
  blank
  line "Points grow with the ground you cover; some endings fix a score."
  line "At the end, Ärtsy tots them up; a legend says what totals mean."
  blank
  line "You get two storylines. In storyline J the master disk"
  line "of PAVIS 3 vanishes two nights before the computer fair, and in K,"
  line "Aunt Ärtsy's old till goes haywire on the Sunday the sailors shop."
  line "Both happen in Rantala in the winter of 1993, so do dress warmly."
  blank
  line "A menu shown again at once can mean your answer missed. Try again."
  blank
  blank
  blank
  line "                         Press SPACE to continue"
  wait for space
  next -> title screen

# The crossroads between the storylines. It never clears: an unmatched
# answer prints the whole block again below the old one.
scene hub
  colour 10
  blank
  line "Rantala, winter 1993, and it's snowing. In a corner"
  line "of your attic room, your beige 386 is humming away,"
  line "its turbo lamp lit, its C: prompt ready."
  line "Down at the harbour Aunt Ärtsy's 24-hour kiosk is glowing."
  line "Which adventure shall it be? Or back to bed?"
  blank
options
  colour 9
  option J -> J01 " J = Jump in: the night of a stolen disk"
  option K -> K01 " K = Kiosk run: Aunt Ärtsy needs you"
  option R -> end screen " R = Rest: you switch off, and sleep till May"
  blank
prompt " ( J, K, R ) : "
  otherwise again

# Where every ending arrives: the totals beside the fixed legend of score
# bands, then the run is over. Its first lines keep the colour of whatever
# led here.
scene end screen
  line "Press SPACE to continue..."
  wait for space
  blank
  colour 12
  line "Aunt Ärtsy, who jots down all that Rantala gets up to, writes:"
  line "PUM, my snowmobile. Its meter: FUEL={pool}L. (0 = never started, or ran dry.)"
  line "Snow: plenty."
  blank
  colour 10
  line "And for you, pet: SCORE={score}(and a liquorice)."
  colour 12
  blank
  line "10- points: Early bed, a flop or in the red. Rantala waits."
  line "10-30 points: A fair stomp; much is still unseen."
  line "30-60 points: A real outing, won or lost. Boots dry by Monday."
  line "60-80 points: A good long outing. Killroy is taking careful notes."
  line "80-100 points: Nearly every corner seen. Ärtsy needs a second jotter."
  line "100-110 points: Some doors tried twice. Ärtsy is losing count."
  line "110+ points: One loop, over and over. Even Killroy calls that cheek."
  blank
  line "Underneath, in red crayon: KILLROY WAS HERE."
  line "PAVIS 3 was typed two-fingered in a Rantala attic, on cold pizza and cola."
  blank
  blank
  colour 14
  line "Thanks for playing this Halmond product"
  exit

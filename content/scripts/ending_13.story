# ending of case 13: the royal mission failed (a wrong verdict in case 7, 8
# or 9). War comes; ドール is called back to the army and leaves the agency
# in メアリ's keeping; the sign comes down in the rain (scene 0015, the two
# of them seen only from behind).
@1
layout W
musicstop
main 0015
right 1003
left 1003
hidecard
skip 2
> 王女をめぐる陰謀の真相は、ついに暴かれなかった。ヴェルディアは同盟国に引かれるまま、帝国との戦争へ踏み込んでいった。
@3
skip 99
> 若い兵士たちが、駅からも港からも東の国境へ送られていく。ドールのもとにも、古巣の軍から召集の知らせが届いた。
@102
> 雨の朝。事務所の看板を下ろすドールの手もとを、メアリは黙って見つめていた。「帳簿は、わたしが預かります。先生が帰るまで」
@103
> 「必ず戻るよ。確かめてから答えを出す――それを、まだ君に教えきっていないからね」ドールは濡れた看板を、メアリの腕に預けた。
@104
toslides
> 霧の街に、しばらく探偵の出番はない。それでもメアリは、事務所の鍵を胸に抱いて、雨の駅で汽車を見送った。

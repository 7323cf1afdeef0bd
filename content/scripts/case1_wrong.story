# Epilogue of case 1, wrong verdict: the hand-over fails; the police free エレナ;
# the agency is not thanked. Nothing here says which answer was wrong.
# Next: case 2, route.

@101
layout W
main 0008
right 1003
left 1002
hidecard
music 8
> 指定された受け渡しの夜。霧の中で待つドールたちの前に、犯人はついに現れなかった。
main 0107
right 1099
> 翌朝の新聞には、ロイド警部の手柄が大きく載った。貧民街の廃工場の地下から、エレナが救い出されたと。
right 1113
> 記事によれば、黒幕はグレイ商会のヴィクトル・グレイ。マントの男は、金で雇われたおとりにすぎなかった。
right 1611
> メアリ：「ビンダーさんから、手紙が一通だけ……。『娘は警察が見つけた』と、それだけです。」
left 1601
> ドール：「……娘さんが無事だった。それだけで、よしとしよう。僕の推理は、あと一歩、届かなかった。」
@106
clear
card blank
episode 2
route
.

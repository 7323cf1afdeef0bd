# Epilogue of case 1, wrong verdict: the hand-over fails; the police free エレナ;
# the agency is not thanked. Next: case 2, route.

@101
layout W
main 0008
right 1003
left 1002
hidecard
music 8
> 指定された受け渡しの夜、犯人は現れなかった。探偵たちの推理は、的を外していた。
main 0107
right 1099
> 翌朝の新聞には、ロイド警部の手柄が大きく載った。貧民街の廃工場から、エレナが救い出されたと。
right 1113
> 黒幕はグレイ商会。マントの男は、ただのおとりにすぎなかった――。
right 1099
> ルイス・ビンダーからは、短い手紙が一通届いただけだった。礼の言葉は、どこにもなかった。
left 1601
> ドール：「……娘さんが無事だった。それだけで、よしとしよう。」
@106
clear
card blank
episode 2
route
.

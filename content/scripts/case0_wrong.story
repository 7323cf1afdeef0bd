# Epilogue of case 0, wrong verdict: the agency's account does not hold (for
# whichever answer was wrong); グスタフ comes back by himself; the paper mocks
# the agency. Next: case 2, route.
# Time: the morning after he comes home; how long he was gone is never counted.

@101
music 5
main 0105
right 1011
left 1001
hidecard
> メアリ：「先生……新聞、見ました？」
> 『新米探偵、組合長失踪で空回り　推理は証拠不十分、組合長は自ら帰宅』
left 1601
> ドール：「……見たよ。僕の推理は、どこかで的を外していた。」
right 1611
> メアリ：「グスタフさん、ゆうべ、ひょっこり自分で帰ってきたそうです。」
> メアリ：「何があったのか、誰にも話さないって。リサも、もう大丈夫だからって……。」
left 1002
> ドール：「騒ぎに巻き込んでしまった人たちには、頭を下げに行かないといけないな。」
> メアリ：「それと……駅の工事のビンダー商会が探偵を探していたそうですけど、よその事務所に頼んだって。」
@108
main 0015
right 1003
left 1003
> 雨が降りはじめた。濡れた石畳の上で、新聞が一枚、風に飛ばされていく。
> 確かめてから、答えを出す。――その言葉を、ドールは苦い思いで噛みしめた。
left 1601
> ドール：「確かめきれないまま、答えを急いだ。……それが、僕の負けだ。」
> ドール：「次こそは、霧の向こうの真実を、この手でつかんでみせる。」
@112
card blank
episode 2
route
> ドール：「次こそは、霧の向こうの真実を、この手でつかんでみせる。」

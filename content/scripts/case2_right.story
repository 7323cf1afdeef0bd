# Epilogue of case 2, right verdict: the women fled from the broker ザック,
# helped by ガラ, by night ship from the harbour to the continent.
# Hands straight over to case 3, which goes on in the same tavern.

@101
music 7
main 0141
right 1112
left 1002
hidecard
> 数日後の夜。錨亭のカウンターで、ドールはスミスに調査の結果を伝えた。
right 1125
> ドール：「消えた女性たちは皆、同じ金貸しに借金があった。その証文を買い集めていたのが、仲買人のザックです。」
> ドール：「ザックは証文をかたに、彼女たちを海の向こうへ売り飛ばすつもりだった。」
right 1712
> スミス：「なんてこった……。じゃあ、あいつらは、もう……。」
left 1001
> ドール：「いいえ。売られる前に、自分の足で逃げたんです。ガラの手引きで、夜の船着場から大陸へ。」
> ドール：「灰色の外套の男は、ザックの追手でした。ザックのことは、ロイド警部に知らせてあります。」
right 1412
episode 3
> スミス：「そうか……無事なんだな。ありがとうよ、探偵さん。……本当に、よかった。」

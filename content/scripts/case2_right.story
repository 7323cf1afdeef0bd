# Epilogue of case 2, right verdict: the women fled from the broker ザック,
# helped by ガラ, by night ship from the harbour to the continent. ガラ is at
# the tavern and owns up to her part.
# Hands straight over to case 3, which goes on in the same tavern.

@101
music 7
main 0141
right 1112
left 1002
hidecard
> 数日後の夜。錨亭のカウンターで、ドールはスミスに調査の結果を伝えた。奥の席では、ガラが黙って杯をなめている。
right 1125
> ドール：「消えた女性たちは皆、貧民街で客を取っていた人たちで、仲買人ザックに借金の証文を握られていました。」
> ドール：「ザックは証文をかたに、一生縛るつもりだった。だから彼女たちは、真夜中の船着場から大陸へ逃げたんです。」
right 1712
> スミス：「逃げた……？　じゃあ、あいつらは売られたんじゃなくて、自分で……。」
right 1103
left 1001
> ガラ：「舟を手配したのは、あたしさ。桟橋の灰色の外套は、ザックの追手だよ。……あんたら、よく見てたね。」
right 1112
> ドール：「ザックのことは、ロイド警部に知らせてあります。ガラ、これからは一人で背負わなくていい。」
right 1412
episode 3
> スミス：「そうか……無事なんだな。ありがとうよ、探偵さん。ガラ、今夜の一杯は、おれのおごりだ。」

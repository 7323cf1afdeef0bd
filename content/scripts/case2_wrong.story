# Epilogue of case 2, wrong verdict: the agency's half-right account stirs up the slum,
# ガラ shuts them out and the fleeing women are left to their luck.
# Case 3 is skipped: the next episode is case 4.

@101
music 7
main 0141
right 1112
left 1002
hidecard
> 数日後の夜。錨亭のカウンターで、ドールはスミスに調査の結果を伝えた。
> ドール：「……以上が、僕の推理です。」
> スミス：「……そうかい。だがな、探偵さん。どうも、腑に落ちねえんだ。」
> スミス：「あんたの話を聞いて、警部さんが貧民街を調べ回ったが、何ひとつ出てこなかった。」
right 1103
> ガラ：「当たり前だろ。半端な推理で警察なんか連れてくるからさ。」
left 1001
> ドール：「ガラ……。」
> ガラ：「あんたらが警察を連れて派手に騒いだせいで、路地はどこもピリピリしてる。」
> ガラ：「おかげで、困ってる連中がしばらく身動きできなくなっちまった。どうしてくれんのさ。」
left 1601
> ドール：「……僕の読み違いだったか。」
> ガラ：「探偵なんて、しょせんそんなもんだね。もう二度と、貧民街をうろつかないでくれる？」
right 1712
> スミス：「すまねえな、探偵さん。この件は、もういい。あとは、あいつらの運に任せるさ。」
main 0013
right 1611
> 錨亭を出ると、冷たい霧が二人を包んだ。メアリは、最後まで何も言わなかった。
@113
card blank
episode 4
.

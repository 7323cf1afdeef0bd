# case 8 prologue: the chancellor, right after the report on the attack, asks
# what the ally really wants; the vice-chairman is staying at the castle.
@1
main 0252
right 1116
left 1002
hidecard
skip 100
> クラウス宰相：「帝国の仕業と知れても、ガルニアは『だからこそ婚礼を急げ』の一点張りでな。友好の顔の下で、あの国は何を望んでおるのか。」
@101
> クラウス宰相：「議会の副議長ベルトラン殿が、使節として城に滞在しておる。城の中と市街地の噂、両方から探ってくれ、ドール君。」
@102
card title
.
@103
tomap
.

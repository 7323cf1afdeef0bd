# case 7 epilogue, right verdict: ドール reports to the chancellor that the
# Empire made the attack and sent the threats, and that the ally profits.
@101
layout W
music 5
main 0252
right 1116
left 1002
hidecard
> ドール：「馬車を襲ったのは帝国の工作員です。船着場の密航船で出入りする男たちに、帝国の訛りがありました。」
> ドール：「脅迫状も同じ一味の仕業です。紙は彼らの隠れ家に残っていた物と同じ、文面は帝国の役人の言い回しでした。」
> クラウス宰相：「やはり帝国か……。ならば、婚儀を急げというガルニアの言い分にも、理があることになるな。」
left 1001
> ドール：「そこです、閣下。襲撃の翌日に婚礼を急がせ、港と兵を使う約束まで求めてきたのは、同盟国ガルニアでした。」
left 1002
> ドール：「帝国の刃を、誰かが都合よく利用している。婚礼を急ぐのは、殿下の御身のためではないでしょう。」
@106
right 1716
episode 8
> クラウス宰相：「……同盟国の腹の内か。ドール君、すまんが、もう少しだけ力を貸してもらえるか。」

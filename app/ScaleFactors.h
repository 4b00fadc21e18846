#pragma once
// Qt scales every window by QT_SCALE_FACTOR and each screen by its entry in
// QT_SCREEN_SCALE_FACTORS (factors in screen order, or name=factor), read as its application
// object is made. It takes any number: a negative one crashes it, one near zero or a huge one
// leaves windows nobody can see or close. A factor outside 0.5 to 8 is taken out of the
// environment before Qt reads it, said in one line on stderr for each variable, and the desktop's
// own scale applies instead.
void DropAbsurdScaleFactors(const char* program);

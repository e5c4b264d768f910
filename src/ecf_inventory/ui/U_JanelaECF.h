#pragma once

// What the ECF windows (reductions and summary maps) share: coupon numbers read from their
// stored text, a row's column as text, and the frames' visible columns with their captions.

#include <QList>
#include <QString>
#include <utility>

class TClientDataSet;

namespace JanelaECF {

// A coupon number as stored ("00000121") read as the number it is; 0 when it is not one.
qint64 NumeroDoTexto(const QString& Texto);

// The row's column as text; empty when the dataset, the column or its value is missing.
QString TextoCampo(const TClientDataSet* DataSet, const char* Campo);

// Shows only the named columns of a frame's rows, with their captions (the status picture
// when asked).
void Colunas(TClientDataSet* DataSet, const QList<std::pair<const char*, const char*>>& Colunas,
             bool MostrarStatus);

}  // namespace JanelaECF

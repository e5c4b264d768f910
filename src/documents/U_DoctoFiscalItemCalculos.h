#pragma once

#include <QString>

class TClientDataSet;
class TField;

// The rules the goods and service item editors of a fiscal document apply to the row being
// edited: the number of a new item, the completion of a tax's base, rate and value, the DIFAL
// shares and poverty fund, and the consumer-final flag of the document header.
namespace DoctoFiscalItemCalculos {

// The number of a new item: the highest COD_FDOCTO_FISCAL_ITEM among the list's rows (rows
// marked for deletion included, the row being added left out) plus one; 1 for an empty list.
// Counting the rows instead would repeat the number of a row still in the list once a new row
// before it was removed.
qint64 ProximoNumeroItem(const TClientDataSet& Itens);

// The column's value differs from its value before the changes in progress; on a row being
// added every value counts as changed (there is no old value).
bool CampoAlterado(const TField& Campo);

// Completes base, rate and value of a tax in the current row (read as four-decimal amounts):
// a zero base first takes the value of BaseSeZero when one is given (a column name, or
// "VLR_ITEM-VLR_DESCONTO" for the item net of its discount); then with base and rate above 0
// and a value not negative, value := base x rate / 100 rounded to 2 decimals, otherwise with
// base and value above 0 and rate 0, rate := value / base x 100 rounded to 4 decimals. All three
// are written back. Nothing happens while the dataset is closed.
void CompletarTributo(TClientDataSet& Linha, const QString& Base, const QString& Aliquota,
                      const QString& Valor, const QString& BaseSeZero = QString());

// The DIFAL shares of the current row, in floating point and unrounded: difference :=
// (ALQ_ICMS - ALQ_ICMS_DIF) / 100 x VLR_BASE_CALC_ICMS_DIF, VLR_DIFAL := origin % of it,
// VLR_DIFAL_DEST := destination % of it.
void CalcularPartilhaDifal(TClientDataSet& Linha);
// VLR_FUNDO_POBREZA := ALQ_FUNDO_POBREZA / 100 x VLR_BASE_CALC_ICMS_DIF, unrounded.
void CalcularFundoPobreza(TClientDataSet& Linha);

// The document's consumer-final flag after an item of this participant and CFOP: "S" for a
// participant code of fewer than 14 characters (a person), or of 14 with an interstate CFOP to
// a final consumer; otherwise the flag as it was, a blank one becoming "N".
QString FlagConsumidorFinal(const QString& Participante, qint64 Cfop, const QString& FlagAtual);

}  // namespace DoctoFiscalItemCalculos

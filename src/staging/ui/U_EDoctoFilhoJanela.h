#pragma once

#include <QString>

class TClasseNegocio;
class TClientDataSet;
class TEDoctoFiscal;
class TF_CadastroFilhoPadrao;

// What the editors of a staged document's child rows share: the staged key copied into a new
// row, the row's message taken from the business object after a confirmation, and the reading
// of the current row.
namespace EDoctoFilhoJanela {

// The staged document the editor belongs to; nullptr for any other parent.
const TEDoctoFiscal* Documento(const TClasseNegocio* Pai);
// The row's taxpayer, establishment, participant, system, kind (texts), staged code and period
// key := the staged document's, for the columns the row has; the dataset is put in edit state.
void CopiarChave(const TClasseNegocio* Pai, TClientDataSet* DataSet);
// The column of the current row holds a value: a text not blank, a number not 0.
bool Preenchido(const TClientDataSet* DataSet, const QString& Campo);
// The column := Valor, the dataset put in edit state when browsing. Nothing without the column.
void Gravar(TClientDataSet* DataSet, const QString& Campo, const QVariant& Valor);
// After the base confirmation: the row is edited again, its des_log_msg takes the business
// object's log text, and it is posted.
void GravarLogDoObjeto(TF_CadastroFilhoPadrao& Editor);

}  // namespace EDoctoFilhoJanela

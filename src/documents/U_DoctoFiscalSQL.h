#pragma once

#include <QString>
#include <QVariant>

class TClientDataSet;
class TConexaoServidor;

// The literals of the integration inserts of documents and items, each taken from the dataset
// field of the column's name. Texts are quoted; a number column accepts a typed number or a
// text made of an optional sign, digits and at most one point, anything else refuses the row
// with EVorstalError naming the column before any statement runs.
namespace DoctoFiscalSQL {

// The quoted text; null for an empty one.
QString Texto(TClientDataSet* DataSet, const QString& Campo);
// The whole number; "null" for an empty value unless Obrigatorio (then refused).
QString Inteiro(TClientDataSet* DataSet, const QString& Campo, bool Obrigatorio = false);
// The number with Casas decimals and a point; an empty value is 0 (or "null" with Nulo).
QString Numero(TClientDataSet* DataSet, const QString& Campo, int Casas, bool Nulo = false);
// The connection's date literal; null for the empty date.
QString Data(TConexaoServidor* Conexao, TClientDataSet* DataSet, const QString& Campo);
// Whether the dataset has the field.
bool TemCampo(TClientDataSet* DataSet, const QString& Campo);
// The out-of-period flag a document (fiscal, other or staged) is stored with: what its source
// says ("S" or "N", any case, blanks around left out), and "N" when the source says nothing: a
// document belongs to the period of its dates unless it is said to be late.
QString IndicadorExtemporaneo(const QString& Valor);
// That flag from the dataset's field of the name (none: the source says nothing).
QString IndicadorExtemporaneo(TClientDataSet* DataSet, const QString& Campo);

// The values of Texto and Data as a bulk copy takes them (null where those write null), refused
// alike.
QVariant ValorTexto(TClientDataSet* DataSet, const QString& Campo);
QVariant ValorData(TClientDataSet* DataSet, const QString& Campo);
// A literal of Inteiro or Numero as a bulk copy takes it: null for "null", the text otherwise.
QVariant ValorLiteral(const QString& Literal);

}  // namespace DoctoFiscalSQL

#include <QSet>
#include <QStringList>
#include <QVariantList>

namespace DoctoFiscalSQL {

// "INSERT INTO Tabela (columns, cnpj_licenca) VALUES (values, tenant)": each column in Textos
// quoted (null when empty); each in Inteiros a whole number ("null" when empty, refused when
// also in Obrigatorias); every other one a number with the decimals of its kind: rates (alq_)
// 4, the quantity (qtd_item) 5, quantity bases (qtd_) 3, amounts 2.
QString MontarInsercao(const QString& Tabela, const QStringList& Colunas,
                       const QSet<QString>& Textos, const QSet<QString>& Inteiros,
                       const QSet<QString>& Obrigatorias, TClientDataSet* DataSet,
                       const QString& Licenca);
// The values MontarInsercao writes, in its order (the tenant last), as a bulk copy takes them:
// texts as they stand, numbers as their literal, null as a null value; refused alike.
QVariantList ValoresInsercao(const QStringList& Colunas, const QSet<QString>& Textos,
                             const QSet<QString>& Inteiros, const QSet<QString>& Obrigatorias,
                             TClientDataSet* DataSet, const QString& Licenca);

}  // namespace DoctoFiscalSQL

#pragma once

// What the other-document windows share: the document's values read by column name, the
// logged taxpayer and tenant, and the access-key editors that take digits only.

#include <QDate>
#include <QString>

class QLineEdit;
class TClasseNegocio;
class TClientDataSet;

namespace DoctoExJanela {

// The document's attribute as text, number or date; empty, 0 or a null date without a
// document or attribute.
QString Texto(TClasseNegocio* Documento, const QString& Atributo);
qint64 Inteiro(TClasseNegocio* Documento, const QString& Atributo);
QDate Data(TClasseNegocio* Documento, const QString& Atributo);

// The row's column := valor, when the row has it (the row put in edit state when browsing).
void Definir(TClientDataSet* Linha, const QString& Campo, const QVariant& Valor);
// The row is being inserted or edited.
bool Editando(const TClientDataSet* Linha);

// The editor takes only the digits 0 to 9, typed or pasted; any other text leaves it unchanged.
void SomenteDigitos(QLineEdit* Editor);

}  // namespace DoctoExJanela

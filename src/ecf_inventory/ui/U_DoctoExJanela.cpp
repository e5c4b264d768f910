/*
 * Helpers that read a document's attributes and write a row's columns while tolerating a missing
 * document, dataset or column, so callers can copy values without testing each one.
 */
#include "U_DoctoExJanela.h"

#include <QDateTime>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include "U_ClasseNegocio.h"
#include "U_ClientDataSet.h"
#include "U_Field.h"

namespace DoctoExJanela {

namespace {

QVariant Valor(TClasseNegocio* Documento, const QString& Atributo) {
    return Documento != nullptr ? Documento->RetornaValorAtributo(Atributo) : QVariant();
}

}  // namespace

QString Texto(TClasseNegocio* Documento, const QString& Atributo) {
    const QVariant v = Valor(Documento, Atributo);
    return v.isNull() ? QString() : v.toString();
}

qint64 Inteiro(TClasseNegocio* Documento, const QString& Atributo) {
    return Valor(Documento, Atributo).toLongLong();
}

QDate Data(TClasseNegocio* Documento, const QString& Atributo) {
    const QVariant v = Valor(Documento, Atributo);
    // A plain date is returned as it is; another type goes through QDateTime, and one that does
    // not convert gives a null date.
    if (v.metaType() == QMetaType::fromType<QDate>())
        return v.toDate();
    return v.toDateTime().date();
}

bool Editando(const TClientDataSet* Linha) {
    return Linha != nullptr && (Linha->State() == dsInsert || Linha->State() == dsEdit);
}

void Definir(TClientDataSet* Linha, const QString& Campo, const QVariant& Valor) {
    if (Linha == nullptr || !Linha->Active())
        return;
    TField* f = Linha->FindField(Campo);
    if (f == nullptr)
        return;
    // A row being inserted must stay in insert state, so Edit is called only outside both states.
    if (!Editando(Linha))
        Linha->Edit();
    f->SetValue(Valor);
}

void SomenteDigitos(QLineEdit* Editor) {
    // The pattern also accepts empty text and sets no length limit.
    Editor->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Editor));
}

}  // namespace DoctoExJanela

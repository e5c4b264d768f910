/*
 * Helpers that write to, and test, the current row of a child editor's dataset. CopiarChave and
 * GravarLogDoObjeto both write through Gravar, which skips absent columns and opens the row for
 * editing when needed. Gravar never posts, so after CopiarChave the row stays open for the caller,
 * while GravarLogDoObjeto posts it itself.
 */
#include "U_EDoctoFilhoJanela.h"

#include <QVariant>

#include "U_CadastroFilhoPadrao.h"
#include "U_ClasseNegocioFilho.h"
#include "U_ClientDataSet.h"
#include "U_DataSource.h"
#include "U_EDoctoFiscal.h"
#include "U_Field.h"

const TEDoctoFiscal* EDoctoFilhoJanela::Documento(const TClasseNegocio* Pai) {
    return qobject_cast<const TEDoctoFiscal*>(Pai);
}

void EDoctoFilhoJanela::Gravar(TClientDataSet* DataSet, const QString& Campo,
                               const QVariant& Valor) {
    if (DataSet == nullptr || !DataSet->Active())
        return;
    // The column is looked up before Edit, so a missing one does not leave the dataset in edit
    // state with nothing changed.
    TField* f = DataSet->FindField(Campo);
    if (f == nullptr)
        return;
    if (DataSet->State() != dsInsert && DataSet->State() != dsEdit)
        DataSet->Edit();
    f->SetValue(Valor);
}

void EDoctoFilhoJanela::CopiarChave(const TClasseNegocio* Pai, TClientDataSet* DataSet) {
    const TEDoctoFiscal* d = Documento(Pai);
    if (d == nullptr)
        return;
    Gravar(DataSet, QStringLiteral("COD_FCONTRIBUINTE"), d->cod_fcontribuinte);
    Gravar(DataSet, QStringLiteral("COD_FESTABELECIMENTO"), d->cod_festabelecimento);
    Gravar(DataSet, QStringLiteral("COD_FPARTICIPANTE"), d->cod_fparticipante);
    Gravar(DataSet, QStringLiteral("COD_FSISTEMA"), d->cod_fsistema);
    Gravar(DataSet, QStringLiteral("FLG_DOCTO_FISCAL"), d->flg_docto_fiscal());
    Gravar(DataSet, QStringLiteral("COD_EDOCTO_FISCAL"), d->cod_edocto_fiscal);
    Gravar(DataSet, QStringLiteral("CHV_ESCRITA"), d->chv_escrita);
}

bool EDoctoFilhoJanela::Preenchido(const TClientDataSet* DataSet, const QString& Campo) {
    if (DataSet == nullptr || !DataSet->Active())
        return false;
    const TField* f = DataSet->FindField(Campo);
    if (f == nullptr || f->IsNull())
        return false;
    // The stored type decides the test: an integer or double 0 counts as empty, while a text "0"
    // counts as filled.
    const QVariant& v = f->Value();
    const int tipo = v.typeId();
    if (tipo == QMetaType::Int || tipo == QMetaType::LongLong || tipo == QMetaType::Double)
        return v.toDouble() != 0;
    return !f->AsString().trimmed().isEmpty();
}

void EDoctoFilhoJanela::GravarLogDoObjeto(TF_CadastroFilhoPadrao& Editor) {
    TClientDataSet* ds = Editor.DS_Dados()->DataSet();
    const TClasseNegocioFilho* objeto = Editor.ObjetoNegocioFilho();
    // An empty dataset has no row to take the message, so it is left alone.
    if (ds == nullptr || !ds->Active() || objeto == nullptr || ds->IsEmpty())
        return;
    // The text is read by property name through Qt's meta-object system; an object without that
    // property gives an empty text.
    Gravar(ds, QStringLiteral("des_log_msg"), objeto->property("des_log_msg").toString());
    // If the row lacks the column, Gravar leaves a browsing dataset as it was, and there is then
    // nothing to post.
    if (ds->State() == dsInsert || ds->State() == dsEdit)
        ds->Post();
}

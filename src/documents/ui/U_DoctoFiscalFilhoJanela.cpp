/*
 * Helpers shared by the windows that edit rows belonging to a fiscal document. The two that write
 * fields go through Editar, so a browsing dataset enters edit state before a value is set, and
 * none of them posts: saving the row stays with the caller. The functions that take a dataset
 * answer a null or closed one, or a missing column, with a skipped write, false or a null date.
 */
#include "U_DoctoFiscalFilhoJanela.h"

#include <QLineEdit>
#include <QValidator>

#include "U_ClientDataSet.h"
#include "U_DM_Dados.h"
#include "U_DoctoFiscal.h"
#include "U_Field.h"
#include "U_LookupComboVorstal.h"

namespace DoctoFiscalFilhoJanela {

namespace {

// Upper case as the user types.
class TValidadorMaiusculasDocto : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& texto, int& /*posicao*/) const override {
        texto = texto.toUpper();
        // Acceptable for whatever is typed: the validator rewrites the text and never blocks a
        // key.
        return Acceptable;
    }
};

void Editar(TClientDataSet* DataSet) {
    // A row being inserted already accepts values, so Edit() is called just when the dataset is in
    // neither of these two states.
    if (DataSet->State() != dsInsert && DataSet->State() != dsEdit)
        DataSet->Edit();
}

}  // namespace

void CopiarChaveDocumento(const TClasseNegocio* Documento, TClientDataSet* DataSet) {
    const auto* docto = qobject_cast<const TDoctoFiscal*>(Documento);
    // The cast gives null both for a null Documento and for a business object of another class;
    // either way the row is left alone and its state does not change.
    if (docto == nullptr || DataSet == nullptr || !DataSet->Active())
        return;
    Editar(DataSet);
    const auto definir = [DataSet](const char* campo, const QVariant& valor) {
        // A column the dataset lacks is skipped, so a dataset holding just part of the key can be
        // passed too.
        if (TField* f = DataSet->FindField(QString::fromLatin1(campo)))
            f->SetValue(valor);
    };
    definir("COD_FCONTRIBUINTE", docto->cod_fcontribuinte);
    definir("COD_FESTABELECIMENTO", docto->cod_festabelecimento);
    definir("COD_FPARTICIPANTE", docto->cod_fparticipante);
    definir("COD_FSISTEMA", docto->cod_fsistema);
    definir("FLG_DOCTO_FISCAL", docto->flg_docto_fiscal());
    definir("COD_FDOCTO_FISCAL", docto->cod_fdocto_fiscal);
    definir("CHV_ESCRITA", docto->chv_escrita);
}

QString ContribuinteLogado() {
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.cod_contribuinte : QString();
}

QString LicencaLogada() {
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.chave_licenca : QString();
}

bool CopiarDaLinhaEscolhida(const TLookupComboVorstal* Combo, const QString& ColunaLookup,
                            TClientDataSet* DataSet, const QString& Campo) {
    if (Combo == nullptr || DataSet == nullptr || !DataSet->Active())
        return false;
    TClientDataSet* linhas = Combo->DataSetLookup();
    if (linhas == nullptr || !linhas->Active() || linhas->IsEmpty())
        return false;
    const TField* origem = linhas->FindField(ColunaLookup);
    const TField* chave = linhas->FindField(QStringLiteral("CHAVE_COMBO"));
    TField* destino = DataSet->FindField(Campo);
    // The lookup dataset's current row may not be the option on screen, so its key must equal the
    // combo's value before anything is copied. The comparison is by exact text: "01" and "1" do
    // not match here.
    if (origem == nullptr || chave == nullptr || destino == nullptr || Combo->currentIndex() < 0 ||
        chave->AsString() != Combo->Value())
        return false;
    Editar(DataSet);
    destino->SetValue(origem->Value());
    return true;
}

void Maiusculas(QLineEdit* Editor) {
    // The editor becomes the validator's parent and frees it.
    Editor->setValidator(new TValidadorMaiusculasDocto(Editor));
}

QDate DataDaLinha(const TClientDataSet* DataSet, const QString& Campo) {
    const TField* f = DataSet != nullptr && DataSet->Active() ? DataSet->FindField(Campo) : nullptr;
    return f != nullptr && !f->IsNull() ? f->AsDate() : QDate();
}

}  // namespace DoctoFiscalFilhoJanela

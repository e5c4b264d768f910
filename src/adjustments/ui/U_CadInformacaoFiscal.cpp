/*
 * Edits one complementary text at a time and keeps three things in agreement: the active box, the
 * flag FLG_ATIVO_IF and the inactivation date. A click on the box enters through AtivoClicado,
 * which dates or clears the field; a change of the field comes back through the data source's
 * DataChange into InativacaoAlterada, which sets the box again. Both go through RegraInativacao,
 * which acts only while the dataset is in insert or edit. The include and alter handlers let the
 * base class act first and continue only when FTipoOperacao shows that the operation began.
 */
#include "U_CadInformacaoFiscal.h"

#include <QLabel>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DBCheckBoxVorstal.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DBMemoVorstal.h"
#include "U_DataSource.h"
#include "U_Field.h"
#include "U_FuncoesJanelasAjustes.h"
#include "U_InformacaoFiscal.h"
#include "U_SessaoAjustes.h"

namespace {

// Used both as the limit given to the memo and as the starting point of the counter, so the two
// must stay one value.
constexpr int kTamanhoCompleta = 255;

}  // namespace

TF_CadInformacaoFiscal::TF_CadInformacaoFiscal(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadInformacaoFiscal"));
    E_Codigo = NovoEdit(QStringLiteral("E_Codigo"), QStringLiteral("COD_INFORMACAO_FISCAL"),
                        QStringLiteral("&Código"));
    DTE_Vigencia = NovaData(QStringLiteral("DTE_Vigencia"), QStringLiteral("DTA_VIGENCIA_IF"),
                            QStringLiteral("&Vigência"));
    E_Resumida = NovoEdit(QStringLiteral("E_Resumida"), QStringLiteral("DES_RESUMIDA_IF"),
                          QStringLiteral("&Descrição Resumida"), 60);
    M_Completa = JanelasAjustes::NovoMemo(P_Dados(), DS_Dados(), QStringLiteral("M_Completa"),
                                          QStringLiteral("DES_COMPLETA_IF"), kTamanhoCompleta);
    AdicionarEditor(M_Completa, QStringLiteral("&Descrição Completa"));
    L_Contador = new QLabel(QString::number(kTamanhoCompleta), P_Dados());
    L_Contador->setObjectName(QStringLiteral("L_Contador"));
    AdicionarEditor(L_Contador, QString());
    // Recounted from the whole text at each change, line breaks included: 40 characters typed show
    // 215.
    connect(M_Completa, &QPlainTextEdit::textChanged, this, [this] {
        L_Contador->setText(QString::number(kTamanhoCompleta - M_Completa->toPlainText().size()));
    });
    CB_Ativo = JanelasAjustes::NovaCaixa(P_Dados(), DS_Dados(), QStringLiteral("CB_Ativo"),
                                         QStringLiteral("Informação Complementar Ativa"),
                                         QStringLiteral("FLG_ATIVO_IF"));
    AdicionarEditor(CB_Ativo, QString());
    connect(CB_Ativo, &QCheckBox::clicked, this, [this] { AtivoClicado(); });
    DTE_Inativacao = NovaData(QStringLiteral("DTE_Inativacao"), QStringLiteral("DTA_INATIVACAO_IF"),
                              QStringLiteral("&Inativação"));
    DTE_Inativacao->setEnabled(false);
    // A notification without a field is ignored, so the date rule runs only when the date field
    // itself is reported as changed. The flag written by InativacaoAlterada is filtered out here
    // by its name.
    connect(DS_Dados(), &TDataSource::DataChange, this, [this](TField* Campo) {
        if (Campo != nullptr && Campo->FieldName().compare(QLatin1String("DTA_INATIVACAO_IF"),
                                                           Qt::CaseInsensitive) == 0)
            InativacaoAlterada();
    });
    FColunasLista = {QStringLiteral("COD_INFORMACAO_FISCAL"), QStringLiteral("DTA_VIGENCIA_IF"),
                     QStringLiteral("DES_RESUMIDA_IF"), QStringLiteral("FLG_ATIVO_IF"),
                     QStringLiteral("DTA_INATIVACAO_IF")};
    FEditCodigo = E_Codigo;
    FEditDescricao = E_Resumida;
}

void TF_CadInformacaoFiscal::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(
        &TInformacaoFiscal::staticMetaObject,
        QStringLiteral("Módulo de Cadastro de Informações Complementares do Documento Fiscal"),
        QStringLiteral("InformacaoFiscal"), QStringLiteral("DTA_VIGENCIA_IF"));
    setGeometry(0, 0, 1012, 698);
}

bool TF_CadInformacaoFiscal::EmEdicao() const {
    return CDS_Dados()->State() == dsInsert || CDS_Dados()->State() == dsEdit;
}

// The null test before Clear matters: clearing the date brings InativacaoAlterada back here with
// Limpar true, and finding the field already null is what ends that round.
void TF_CadInformacaoFiscal::RegraInativacao(bool Habilitar, bool Limpar) {
    if (!EmEdicao())
        return;
    DTE_Inativacao->setEnabled(Habilitar);
    if (Limpar)
        if (TField* f = CDS_Dados()->FindField(QStringLiteral("DTA_INATIVACAO_IF"));
            f != nullptr && !f->IsNull())
            f->Clear();
}

void TF_CadInformacaoFiscal::BB_IncluirClick() {
    TF_CadTabelaCodigo::BB_IncluirClick();
    if (FTipoOperacao != toInclusao)
        return;
    TClientDataSet* ds = CDS_Dados();
    ds->FieldByName(QStringLiteral("COD_FCONTRIBUINTE"))
        ->SetAsString(SessaoAjustes::ContribuinteLogado());
    ds->FieldByName(QStringLiteral("FLG_ATIVO_IF"))->SetAsString(QStringLiteral("S"));
    ds->FieldByName(QStringLiteral("DTA_VIGENCIA_IF"))
        ->SetAsDate(ConexaoServidor()->PegarDataServidorBD());
    // The row, taxpayer already filled in, is copied to the object before it is asked for the next
    // number, since the numbering runs per taxpayer.
    if (TClasseNegocio* obj = ObjetoNegocioFormulario()) {
        obj->DataSetToAtributo(ds);
        ds->FieldByName(QStringLiteral("COD_INFORMACAO_FISCAL"))
            ->SetAsInteger(obj->PreverProximoSequencial());
    }
    RegraInativacao(false, true);
    if (E_Codigo->isEnabled() && E_Codigo->isVisible())
        E_Codigo->setFocus();
}

void TF_CadInformacaoFiscal::BB_AlterarClick() {
    TF_CadTabelaCodigo::BB_AlterarClick();
    if (FTipoOperacao != toAlteracao)
        return;
    // An inactive text opens with its date editable; the stored date is kept because nothing is
    // cleared here.
    RegraInativacao(!CB_Ativo->isChecked(), false);
    if (E_Resumida->isEnabled() && E_Resumida->isVisible())
        E_Resumida->setFocus();
}

// Unticking enables the date and fills it; ticking disables and clears it, and the flag then
// returns to "S" through InativacaoAlterada.
void TF_CadInformacaoFiscal::AtivoClicado() {
    const bool marcado = CB_Ativo->isChecked();
    RegraInativacao(!marcado, marcado);
    if (EmEdicao() && !marcado)
        CDS_Dados()
            ->FieldByName(QStringLiteral("DTA_INATIVACAO_IF"))
            ->SetAsDate(ConexaoServidor()->PegarDataServidorBD());
}

void TF_CadInformacaoFiscal::InativacaoAlterada() {
    const TField* f = CDS_Dados()->FindField(QStringLiteral("DTA_INATIVACAO_IF"));
    const bool vazia = f == nullptr || f->IsNull();
    // The date decides the box: empty means active. setChecked does not emit clicked, so
    // AtivoClicado is not run again from here.
    CB_Ativo->setChecked(vazia);
    // Reached also when the user erases the date by hand, which makes the text active again and
    // closes the date editor.
    if (EmEdicao() && vazia) {
        CDS_Dados()->FieldByName(QStringLiteral("FLG_ATIVO_IF"))->SetAsString(QStringLiteral("S"));
        RegraInativacao(false, true);
    }
}

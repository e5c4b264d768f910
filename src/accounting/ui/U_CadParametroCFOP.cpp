/*
 * Builds the CFOP entry window on top of TF_CadParametroDetalhe: the constructor adds the CFOP
 * selector and hands the base a list of tabs, and the base supplies their controls and focus
 * rules. The selector feeds the row in two steps, the description when its list closes and the
 * code when focus leaves it. Tab changes go through AbaMostrada, which, except on one tab, has the
 * base's DesabilitarCombos read the accounts of the tab's entry text again. AoMostrar sees to it
 * that the first tab gets the same treatment when the window opens.
 */
#include "U_CadParametroCFOP.h"

#include <QEvent>
#include <QFormLayout>
#include <QTabWidget>

#include "U_CFOP.h"
#include "U_CamposCadastro.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_DataSource.h"
#include "U_Field.h"
#include "U_FuncoesVisuais.h"
#include "U_LookupComboVorstal.h"
#include "U_ParametroCFOP.h"

namespace {

// The ICMS rate difference keeps the accounts it has until its entry text is chosen again.
const QString kSemRegraAoMostrar = QStringLiteral("ICMS_DIF");

}  // namespace

TF_CadParametroCFOP::TF_CadParametroCFOP(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                         TClasseNegocio* ObjetoPai)
    : TF_CadParametroDetalhe(owner, ConexaoServidor, ObjetoPai) {
    setObjectName(QStringLiteral("F_CadParametroCFOP"));
    LC_COD_FCFOP = CamposCadastro::Lookup(LayoutChave(), DS_Dados(), QStringLiteral("LC_COD_FCFOP"),
                                          QStringLiteral("COD_FCFOP"),
                                          QStringLiteral("CFOP (Informe no mínimo 1 dígito para "
                                                         "pesquisa)"),
                                          1);
    LC_COD_FCFOP->SetOnCarregarListaOpcoes(
        [](QString& SQL, const QString& Valor) { SQL = TCFOP::SQLComboCfop(Valor); });
    LC_COD_FCFOP->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        // A blank value leaves SQL as it was received; otherwise the trimmed text becomes a
        // number, so " 5102 " is looked up as 5102.
        if (!Valor.trimmed().isEmpty())
            SQL = TCFOP::SQLComboCfop(Valor.trimmed().toLongLong());
    });
    connect(LC_COD_FCFOP, &TComboValores::CloseUp, this,
            [this] { FuncoesVisuais::Protegido([this] { LC_COD_FCFOPCloseUp(); }); });
    LC_COD_FCFOP->installEventFilter(this);
    // The base's AoMostrar puts the focus on this control while it is enabled.
    FSeletorChave = LC_COD_FCFOP;

    MontarAbas({{"Operação Mercantil", "OPER_MERC", true},
                {"ICMS", "ICMS", true},
                {"ICMS ST", "ICMS_ST", true},
                {"ICMS DIFERENCIAL", "ICMS_DIF", true},
                {"IPI", "IPI", true},
                {"PIS", "PIS", true},
                {"COFINS", "COFINS", true}},
               QStringLiteral("Tipo de Apuração"));
    // Page 0 is OPER_MERC, the first entry above; moving that entry would put the SPED account on
    // another tab.
    auto* operacao = qobject_cast<QFormLayout*>(PC_Campos->widget(0)->layout());
    LC_COD_CTA_SPED = NovaContaLookup(operacao, QStringLiteral("LC_COD_CTA_SPED"),
                                      QStringLiteral("COD_CTA_SPED"), QStringLiteral("Conta SPED"));
    // Connected only after MontarAbas: QTabWidget emits currentChanged when its first page is
    // added, and AbaMostrada would then run during construction.
    connect(PC_Campos, &QTabWidget::currentChanged, this, [this](int i) { AbaMostrada(i); });
}

void TF_CadParametroCFOP::ConfigurarFormulario() {
    TF_CadParametroDetalhe::ConfigurarFormulario();
    FClasseObjeto = &TParametroCFOP::staticMetaObject;
    FTituloFormulario = QStringLiteral("Módulo de Parâmetro de CFOP");
    FTipoOperacao = toBrowser;
    FHelpContext = QStringLiteral("ParametroCFOP");
}

void TF_CadParametroCFOP::AbaMostrada(int Indice) {
    if (Indice < 0 || Indice >= Abas().size())
        return;
    const QString s = QLatin1String(Abas()[Indice].Sufixo);
    if (s != kSemRegraAoMostrar)
        DesabilitarCombos(LookupHistorico(s));
}

void TF_CadParametroCFOP::AoMostrar() {
    TClientDataSet* ds = DS_Dados()->DataSet();
    if (FTipoOperacao == toInclusao && ds != nullptr)
        for (const TAbaParametroContabil& aba : Abas())
            if (TField* f =
                    ds->FindField(QStringLiteral("FLG_ANA_SINT_") + QLatin1String(aba.Sufixo)))
                f->SetAsString(QStringLiteral("1"));
    // Taken before the base call, which moves to tab 0. Coming from tab 3, that move emits
    // currentChanged and AbaMostrada(0) runs through the connection; already on tab 0, nothing is
    // emitted and the call below does it.
    const bool mudou = PC_Campos->currentIndex() != 0;
    TF_CadParametroDetalhe::AoMostrar();
    // The first tab shows with the window: its entry text's accounts are taken again.
    if (!mudou)
        AbaMostrada(0);
}

void TF_CadParametroCFOP::LC_COD_FCFOPCloseUp() {
    TClientDataSet* ds = DS_Dados()->DataSet();
    const TClientDataSet* lookup = LC_COD_FCFOP->DataSetLookup();
    // The description comes from the lookup's current row, so with the list closed or empty the
    // row keeps the one it has.
    if (ds == nullptr || lookup == nullptr || !lookup->Active() || lookup->IsEmpty())
        return;
    const TField* descricao = lookup->FindField(QStringLiteral("DES_CFOP"));
    if (TField* f = ds->FindField(QStringLiteral("DES_CFOP")); f != nullptr && descricao != nullptr)
        f->SetAsString(descricao->AsString());
}

void TF_CadParametroCFOP::LC_COD_FCFOPExit() {
    TClientDataSet* ds = DS_Dados()->DataSet();
    const QString valor = LC_COD_FCFOP->Value().trimmed();
    // Focus also leaves the selector while the row is only being viewed; outside insert and edit,
    // or with no value, nothing is written.
    if (ds == nullptr || valor.isEmpty() || (ds->State() != dsInsert && ds->State() != dsEdit))
        return;
    ds->FieldByName(QStringLiteral("COD_FCFOP"))->SetAsLargeInt(valor.toLongLong());
}

bool TF_CadParametroCFOP::eventFilter(QObject* Objeto, QEvent* Evento) {
    if (Objeto == LC_COD_FCFOP && Evento->type() == QEvent::FocusOut)
        FuncoesVisuais::Protegido([this] { LC_COD_FCFOPExit(); });
    return TF_CadParametroDetalhe::eventFilter(Objeto, Evento);
}

/*
 * Edits standard entry texts whose accounting year follows from their validity date. Leaving the
 * date editor makes the business object look up the year, which is then stored both in the row and
 * in the object; the debit and credit account lookups read it from the object when they build
 * their SQL. The taxpayer, year and registration date are shown but not typed, so they are
 * disabled again after the base step of each operation. A new row receives its taxpayer at
 * insertion and its identifier at saving.
 */
#include "U_CadHistoricoContabil.h"

#include <QApplication>
#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>

#include "U_ClientDataSet.h"
#include "U_ContaContabil.h"
#include "U_ContribuinteLogado.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DBMemoVorstal.h"
#include "U_DM_Dados.h"
#include "U_DataSource.h"
#include "U_Field.h"
#include "U_FuncoesVisuais.h"
#include "U_HistoricoContabil.h"
#include "U_LookupComboVorstal.h"

using JanelasContabil::ContribuinteLogado;

namespace {

// Joins code and name, so code 12 of a taxpayer named X reads "12 - X". The name is that of the
// logged taxpayer whatever code is passed, and is empty without DM_Dados.
QString TextoContribuinte(const QString& Codigo) {
    return Codigo + QStringLiteral(" - ") +
           (DM_Dados != nullptr ? DM_Dados->DadosLogin.nom_contribuinte : QString());
}

}  // namespace

TF_CadHistoricoContabil::TF_CadHistoricoContabil(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadHistoricoContabil"));
    // A plain line edit with no data source: its text does not follow the row by itself and is set
    // by AcertarCamposFixos.
    E_COD_FCONTRIBUINTE = new QLineEdit(P_Dados());
    E_COD_FCONTRIBUINTE->setObjectName(QStringLiteral("E_COD_FCONTRIBUINTE"));
    E_COD_FCONTRIBUINTE->setEnabled(false);
    AdicionarEditor(E_COD_FCONTRIBUINTE, QStringLiteral("Contribuinte"));
    E_DTA_VIGENCIA = NovaData(QStringLiteral("E_DTA_VIGENCIA"), QStringLiteral("dta_vigencia"),
                              QStringLiteral("Vigência"));
    E_COD_EXERCICIO = NovoEdit(QStringLiteral("E_COD_EXERCICIO"), QStringLiteral("cod_exercicio"),
                               QStringLiteral("Exercício"));
    E_DTA_CADASTRO = NovoEdit(QStringLiteral("E_DTA_CADASTRO"), QStringLiteral("dta_cadastro"),
                              QStringLiteral("Data Cadastro"));
    E_COD_HISTORICO = NovoEdit(QStringLiteral("E_COD_HISTORICO"), QStringLiteral("COD_HISTORICO"),
                               QStringLiteral("Código"), 0, true);
    E_DES_DESCRICAO_RESUMIDA =
        NovoEdit(QStringLiteral("E_DES_DESCRICAO_RESUMIDA"),
                 QStringLiteral("DES_DESCRICAO_RESUMIDA"), QStringLiteral("Descrição Resumida"));
    LC_COD_CTA_DEB = NovoLookupConta(QStringLiteral("LC_COD_CTA_DEB"),
                                     QStringLiteral("COD_CTA_DEB"), QStringLiteral("Conta Débito"));
    LC_COD_CTA_CRED =
        NovoLookupConta(QStringLiteral("LC_COD_CTA_CRED"), QStringLiteral("COD_CTA_CRED"),
                        QStringLiteral("Conta Crédito"));
    E_DES_DESCRICAO_SINT =
        NovoMemo(QStringLiteral("E_DES_DESCRICAO_SINT"), QStringLiteral("DES_DESCRICAO_SINT"),
                 QStringLiteral("Descrição - Sintético"));
    E_DES_DESCRICAO_ANA =
        NovoMemo(QStringLiteral("E_DES_DESCRICAO_ANA"), QStringLiteral("DES_DESCRICAO_ANA"),
                 QStringLiteral("Descrição - Analítico"));
    // Sends the date editor's events through eventFilter, which is how leaving it reaches
    // E_DTA_VIGENCIAExit.
    E_DTA_VIGENCIA->installEventFilter(this);

    FCampoData = QStringLiteral("DTA_CADASTRO");
    FEditData = E_DTA_CADASTRO;
    FEditCodigo = E_DTA_VIGENCIA;
    FEditDescricao = E_DTA_VIGENCIA;
}

void TF_CadHistoricoContabil::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(&THistoricoContabil::staticMetaObject,
                     QStringLiteral("Módulo de Cadastro de Histórico Contábil"),
                     QStringLiteral("HistoricoContabil"), QStringLiteral("dta_vigencia"));
}

// Calls TF_CadastroPadrao directly, so the list formatting of the class in between is passed over.
void TF_CadHistoricoContabil::FormatarCamposLista(TField* Campo) {
    TF_CadastroPadrao::FormatarCamposLista(Campo);
}

// Gives null while there is no business object or it is of another class.
THistoricoContabil* TF_CadHistoricoContabil::Historico() const {
    return qobject_cast<THistoricoContabil*>(ObjetoNegocioFormulario());
}

TLookupComboVorstal* TF_CadHistoricoContabil::NovoLookupConta(const QString& Nome,
                                                              const QString& Campo,
                                                              const QString& Rotulo) {
    // The year is read through the lambda each time a list is asked for, not captured when the
    // lookup is built. The constructor runs before the business object is configured, and the year
    // can change while a row is edited.
    TLookupComboVorstal* l = NovoLookup(Nome, Campo, Rotulo, 0);
    // The accounts of the entry text's year: the one read with the row, or set on leaving the
    // validity date (0 lists nothing).
    const auto ano = [this] {
        const THistoricoContabil* h = Historico();
        return h != nullptr ? h->cod_exercicio : 0;
    };
    l->SetOnCarregarListaOpcoes([ano](QString& SQL, const QString& Valor) {
        SQL = TContaContabil::SQLComboContaContabil(Valor, ContribuinteLogado(), ano());
    });
    l->SetOnCarregarListaOpcoesEdit([ano](QString& SQL, const QString& Valor) {
        // A blank value leaves the SQL as it was received; otherwise the query is the one for that
        // account key within the same taxpayer and year.
        if (!Valor.trimmed().isEmpty())
            SQL = TContaContabil::SQLComboContaContabilChave(Valor, ContribuinteLogado(), ano());
    });
    return l;
}

TDBMemoVorstal* TF_CadHistoricoContabil::NovoMemo(const QString& Nome, const QString& Campo,
                                                  const QString& Rotulo) {
    auto* m = new TDBMemoVorstal(P_Dados());
    m->setObjectName(Nome);
    m->SetDataSource(DS_Dados());
    m->SetDataField(Campo);
    AdicionarEditor(m, Rotulo);
    return m;
}

// Must run after the base step, which sets the enabled state of the editors for the mode. With a
// closed dataset or no taxpayer field the code part of the text is empty and only the separator
// and the name remain.
void TF_CadHistoricoContabil::AcertarCamposFixos() {
    const TField* contribuinte = CDS_Dados()->Active()
                                     ? CDS_Dados()->FindField(QStringLiteral("COD_FCONTRIBUINTE"))
                                     : nullptr;
    E_COD_FCONTRIBUINTE->setText(
        TextoContribuinte(contribuinte != nullptr ? contribuinte->AsString() : QString()));
    for (QWidget* w :
         {static_cast<QWidget*>(E_COD_FCONTRIBUINTE), static_cast<QWidget*>(E_COD_EXERCICIO),
          static_cast<QWidget*>(E_DTA_CADASTRO)})
        w->setEnabled(false);
}

void TF_CadHistoricoContabil::BB_IncluirClick() {
    TF_CadTabelaCodigo::BB_IncluirClick();
    // The taxpayer goes into the row before AcertarCamposFixos, which reads it back from there for
    // display.
    if (TField* f = CDS_Dados()->FindField(QStringLiteral("COD_FCONTRIBUINTE")))
        f->SetAsString(ContribuinteLogado());
    AcertarCamposFixos();
    if (E_DTA_VIGENCIA->isEnabled())
        E_DTA_VIGENCIA->setFocus();
}

void TF_CadHistoricoContabil::BB_AlterarClick() {
    TF_CadTabelaCodigo::BB_AlterarClick();
    AcertarCamposFixos();
}

void TF_CadHistoricoContabil::BB_ExcluirClick() {
    TF_CadTabelaCodigo::BB_ExcluirClick();
    AcertarCamposFixos();
}

void TF_CadHistoricoContabil::BB_GravarClick() {
    // The identifier is fetched before the checks: a save refused by them has used it up.
    if (TipoOperacao() == toInclusao)
        if (TField* f = CDS_Dados()->FindField(QStringLiteral("COD_HISTORICO_CONTABIL")))
            f->SetAsLargeInt(Historico()->PegarProximoSequencial());
    TF_CadTabelaCodigo::BB_GravarClick();
}

void TF_CadHistoricoContabil::E_DTA_VIGENCIAExit() {
    TClientDataSet* ds = CDS_Dados();
    THistoricoContabil* h = Historico();
    // Only a row being inserted or edited is changed; leaving the date while viewing writes
    // nothing.
    if (h == nullptr || !ds->Active() || (ds->State() != dsInsert && ds->State() != dsEdit))
        return;
    TField* vigencia = ds->FindField(QStringLiteral("DTA_VIGENCIA"));
    // Without a valid date the row and the object keep the year they had.
    if (vigencia == nullptr || vigencia->IsNull() || !vigencia->AsDate().isValid())
        return;
    const QString contribuinte = ds->FieldByName(QStringLiteral("COD_FCONTRIBUINTE"))->AsString();
    // Only the year of the date takes part: 10/05/2024 asks with 2024. The result is written even
    // when it is 0, meaning no year was found, so a year from an earlier date does not remain in
    // the row.
    const qint64 exercicio =
        h->PegarUltimoExercicioContabil(contribuinte, vigencia->AsDate().year());
    ds->FieldByName(QStringLiteral("COD_EXERCICIO"))->SetAsLargeInt(exercicio);
    if (exercicio == 0)
        FuncoesVisuais::mensagem(
            QStringLiteral("Não há exercício cadastrado para a vigência informada"), QString(),
            tmpInformacao);
    // The account lookups follow the year.
    h->cod_fcontribuinte = contribuinte;
    // The lookups read the object, not the row, so without this copy they would go on listing the
    // accounts of the former year. A year of 0 leaves them empty.
    h->cod_exercicio = exercicio;
}

bool TF_CadHistoricoContabil::eventFilter(QObject* Objeto, QEvent* Evento) {
    // The event is only observed: it goes on to the base filter, whose answer decides whether the
    // editor receives it.
    if (Objeto == E_DTA_VIGENCIA && Evento->type() == QEvent::FocusOut)
        FuncoesVisuais::Protegido([this] { E_DTA_VIGENCIAExit(); });
    return TF_CadTabelaCodigo::eventFilter(Objeto, Evento);
}

/*
 * Drives the adjusted-inventory generator from a window: it collects the parameters, previews the
 * rows, stores them and exports them. Each of the three actions first passes ERPPresente, which
 * also guarantees that the generator exists. Generating copies the parameters into the generator
 * and shows its dataset in the grid; processing works on that same dataset and therefore needs a
 * preview with rows. The store's codes are held in FAssociacao and FLoja, which
 * EstabelecimentoEscolhido must refresh whenever the establishment changes.
 */
#include "U_ImportaInventarioAjustadoJanela.h"

#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "U_ArquivoIni.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ConexaoServidor.h"
#include "U_DBGridVorstal.h"
#include "U_DM_Dados.h"
#include "U_DataSource.h"
#include "U_Field.h"
#include "U_Formatacao.h"
#include "U_FuncoesVisuais.h"
#include "U_ImportaInventarioAjustado.h"
#include "U_LookupComboVorstal.h"
#include "U_TiposFiscais.h"

namespace {

// Empty when there is no data module, so the queries are then built with an empty taxpayer code.
QString ContribuinteGerador() {
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.cod_contribuinte : QString();
}

const QString kSemERP =
    QStringLiteral("Objetos de integração do ERP não encontrados neste banco de dados.");

}  // namespace

TF_ImportaInventarioAjustado::TF_ImportaInventarioAjustado(QWidget* parent)
    : TF_ProcessamentoPadrao(parent) {
    setObjectName(QStringLiteral("F_ImportaInventarioAjustado"));
    // A vertical layout already set by the base class is reused, and the groups are appended to
    // it.
    auto* principal = qobject_cast<QVBoxLayout*>(layout());
    if (principal == nullptr)
        principal = new QVBoxLayout(this);

    auto* parametros =
        new QGroupBox(QStringLiteral("Integração (Tarquelo) - Inventário Ajustado "), this);
    auto* fp = new QFormLayout(parametros);
    CB_Estabelecimento = new TComboBoxVorstal(parametros);
    CB_Estabelecimento->setObjectName(QStringLiteral("CB_Estabelecimento"));
    if (DM_Dados != nullptr)
        CB_Estabelecimento->SetZQConector(DM_Dados->ZQC_Dados());
    CB_Estabelecimento->SetNumMinCaracteres(0);
    CB_Estabelecimento->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TImportaInventarioAjustado::SQLComboEstabelecimento(ContribuinteGerador(), Valor);
    });
    // This query looks up by key rather than by typed text; EstabelecimentoEscolhido uses the same
    // one to find the chosen store.
    CB_Estabelecimento->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL =
            TImportaInventarioAjustado::SQLComboEstabelecimentoChave(ContribuinteGerador(), Valor);
    });
    // QComboBox emits activated only for a choice made by the user, so code that sets the value
    // must call EstabelecimentoEscolhido itself, as showEvent does.
    connect(CB_Estabelecimento, &QComboBox::activated, this,
            [this] { EstabelecimentoEscolhido(); });
    fp->addRow(QStringLiteral("Estabelecimento:"), CB_Estabelecimento);
    CB_Motivo = new TComboValores(parametros);
    CB_Motivo->setObjectName(QStringLiteral("CB_Motivo"));
    // The combo shows the description, while its value is the code that CopiarParametros hands to
    // the generator.
    for (const TTipoMotivoInventario m :
         {tmiNoFinal, tmiNaMudanca, tmiNaSolicitacao, tmiNaAlteracao, tmiPorSolicitacao})
        CB_Motivo->AddItemValue(TiposFiscais::MotivoInventarioToDescricao(m),
                                TiposFiscais::MotivoInventarioToString(m));
    CB_Motivo->setCurrentIndex(0);
    fp->addRow(QStringLiteral("Motivo do Inventário:"), CB_Motivo);
    E_ValorInventario = new QLineEdit(parametros);
    E_ValorInventario->setObjectName(QStringLiteral("E_ValorInventario"));
    E_ValorInventario->setText(FormatFloat(QStringLiteral("#,##0.00"), 0));
    fp->addRow(QStringLiteral("Valor do Inventário:"), E_ValorInventario);
    auto* mesAno = new QHBoxLayout();
    CB_Mes = new TComboValores(parametros);
    CB_Mes->setObjectName(QStringLiteral("CB_Mes"));
    // Keep the months in calendar order from January: showEvent and CopiarParametros work with the
    // index, not with the item's value.
    for (int m = 1; m <= 12; ++m)
        CB_Mes->AddItemValue(NomeMes(m), QString::number(m));
    SE_Ano = new QSpinBox(parametros);
    SE_Ano->setObjectName(QStringLiteral("SE_Ano"));
    SE_Ano->setRange(2000, 2099);
    // Stands until showEvent finds a numeric year in the settings.
    SE_Ano->setValue(2011);
    mesAno->addWidget(CB_Mes, 1);
    mesAno->addWidget(SE_Ano);
    fp->addRow(QStringLiteral("Mês de Encerramento:"), mesAno);
    principal->addWidget(parametros);

    auto* botoes = new QHBoxLayout();
    BB_Gerar = new QPushButton(QStringLiteral("Gerar Inventário Ajustado"), this);
    BB_Processar = new QPushButton(QStringLiteral("&Processar Arquivo"), this);
    BB_Sair = new QPushButton(QStringLiteral("&Sair"), this);
    BB_Ajuda = new QPushButton(QStringLiteral("A&juda"), this);
    for (QPushButton* b : {BB_Gerar, BB_Processar, BB_Sair, BB_Ajuda})
        botoes->addWidget(b);
    connect(BB_Gerar, &QPushButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { BB_GerarClick(); }); });
    connect(BB_Processar, &QPushButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { BB_ProcessarClick(); }); });
    connect(BB_Sair, &QPushButton::clicked, this, &QWidget::close);
    connect(BB_Ajuda, &QPushButton::clicked, this, [this] { AbrirAjudaOnline(); });
    principal->addLayout(botoes);

    principal->addWidget(new QLabel(QStringLiteral("Lista de Inventário"), this));
    DBG_Inventario = new TDBGridVorstal(this);
    DBG_Inventario->setObjectName(QStringLiteral("DBG_Inventario"));
    DBG_Inventario->SetReadOnly(true);
    principal->addWidget(DBG_Inventario, 1);
    auto* total = new QHBoxLayout();
    total->addWidget(new QLabel(QStringLiteral("Valor Total do Inventário"), this));
    L_ValorTotal = new QLabel(QStringLiteral("0,00"), this);
    L_ValorTotal->setObjectName(QStringLiteral("L_ValorTotal"));
    total->addWidget(L_ValorTotal);
    principal->addLayout(total);

    auto* exportar = new QGroupBox(QStringLiteral("Exportar CSV / EXCEL"), this);
    auto* fe = new QFormLayout(exportar);
    BB_Exportar = new QPushButton(QStringLiteral("&Exportal CSV / Excel"), exportar);
    connect(BB_Exportar, &QPushButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { BB_ExportarClick(); }); });
    fe->addRow(BB_Exportar);
    auto* pasta = new QHBoxLayout();
    E_Diretorio = new QLineEdit(exportar);
    E_Diretorio->setObjectName(QStringLiteral("E_Diretorio"));
    BB_Diretorio = new QPushButton(QStringLiteral("..."), exportar);
    connect(BB_Diretorio, &QPushButton::clicked, this, [this] {
        const QString d = QFileDialog::getExistingDirectory(
            this, QStringLiteral("Selecione o caminho para o Arquivo SPED (diretório):"),
            QDir::currentPath());
        // A cancelled dialog returns empty text and leaves the folder as it was. A chosen folder
        // gets a trailing separator in the platform's style.
        if (!d.isEmpty())
            E_Diretorio->setText(QDir::toNativeSeparators(d + QLatin1Char('/')));
    });
    pasta->addWidget(E_Diretorio, 1);
    pasta->addWidget(BB_Diretorio);
    fe->addRow(QStringLiteral("&Diretório (Caminho):"), pasta);
    E_NomeArquivo = new QLineEdit(exportar);
    E_NomeArquivo->setObjectName(QStringLiteral("E_NomeArquivo"));
    // Not typed by the user: BB_ExportarClick fills it with the name the generator used.
    E_NomeArquivo->setReadOnly(true);
    fe->addRow(QStringLiteral("&Nome do Arquivo"), E_NomeArquivo);
    principal->addWidget(exportar);
}

TF_ImportaInventarioAjustado::~TF_ImportaInventarioAjustado() = default;

void TF_ImportaInventarioAjustado::ConfigurarFormulario() {
    TF_ProcessamentoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TImportaInventarioAjustado::staticMetaObject;
    FTituloFormulario = QStringLiteral(".:. Módulo de Importação de Inventário Ajustado .:. ");
    FHelpContext = QStringLiteral("ImportaInventarioAjustado");
}

// Null when there is no business object or it is of another class, hence the test in ERPPresente.
TImportaInventarioAjustado* TF_ImportaInventarioAjustado::Gerador() const {
    return qobject_cast<TImportaInventarioAjustado*>(ObjetoNegocio());
}

// Callers that get true may use Gerador() without a null test. A missing generator is reported
// with the same message as missing ERP objects.
bool TF_ImportaInventarioAjustado::ERPPresente() {
    if (Gerador() != nullptr && Gerador()->ObjetosERPExistem())
        return true;
    FuncoesVisuais::mensagem(kSemERP, QString(), tmpAlerta);
    return false;
}

void TF_ImportaInventarioAjustado::showEvent(QShowEvent* event) {
    TF_ProcessamentoPadrao::showEvent(event);
    // The defaults are applied on the first show only; a later show must not overwrite what the
    // user has chosen.
    if (mostrado_)
        return;
    mostrado_ = true;
    // Months run from 1 to 12 and indexes from 0 to 11, so a server date in March selects index 2.
    if (ConexaoServidor() != nullptr)
        CB_Mes->setCurrentIndex(ConexaoServidor()->PegarDataServidorBD().month() - 1);
    if (!ERPPresente())
        return;
    if (DM_Dados == nullptr || DM_Dados->ArquivoIni() == nullptr)
        return;
    DM_Dados->ArquivoIni()->LerArquivoIni();
    const QString padrao = DM_Dados->ArquivoIni()->ParametroPadrao().Cod_FEstabelecimento.trimmed();
    // The list is filled before the default is set, because loading it ends with nothing selected.
    CarregarEstabelecimentos(QString());
    if (!padrao.isEmpty()) {
        CB_Estabelecimento->SetValue(padrao);
        // Needed because SetValue is not a user choice and so does not emit activated; without it
        // the store's codes would stay 0.
        EstabelecimentoEscolhido();
    }
    bool ok = false;
    const int ano =
        DM_Dados->ArquivoIni()->ParamFiltroPeriodoAuto().AnoPesquisa.trimmed().toInt(&ok);
    // A blank or non-numeric year leaves the spin box alone, and a number outside 2000 to 2099 is
    // brought to the nearest limit by QSpinBox.
    if (ok)
        SE_Ano->setValue(ano);
}

void TF_ImportaInventarioAjustado::CarregarEstabelecimentos(const QString& Valor) {
    if (ConexaoServidor() == nullptr)
        return;
    TClientDataSet lojas;
    ConexaoServidor()->AbrirSQL(
        TImportaInventarioAjustado::SQLComboEstabelecimento(ContribuinteGerador(), Valor), lojas);
    CB_Estabelecimento->LimparItensValores();
    FuncoesVisuais::MontarComboBox(lojas, *CB_Estabelecimento);
    // Nothing is preselected, so the establishment comes from the user or from the default in the
    // settings.
    CB_Estabelecimento->setCurrentIndex(-1);
}

void TF_ImportaInventarioAjustado::EstabelecimentoEscolhido() {
    // Cleared before the lookup so that an empty choice, or a key the query does not find, leaves
    // 0 instead of the previous store's codes.
    FAssociacao = 0;
    FLoja = 0;
    const QString codigo = CB_Estabelecimento->Value();
    if (codigo.isEmpty() || ConexaoServidor() == nullptr)
        return;
    TClientDataSet loja;
    ConexaoServidor()->AbrirSQL(
        TImportaInventarioAjustado::SQLComboEstabelecimentoChave(ContribuinteGerador(), codigo),
        loja);
    if (loja.IsEmpty())
        return;
    loja.First();
    FAssociacao = loja.FieldByName(QStringLiteral("LJ_ASSOCIACAO"))->AsInteger();
    FLoja = loja.FieldByName(QStringLiteral("LJ_CODIG"))->AsInteger();
}

double TF_ImportaInventarioAjustado::ValorAjustado() const {
    QString t = E_ValorInventario->text().trimmed();
    // Points are taken as thousands separators and dropped: "1.234,56" becomes "1234,56" and reads
    // as 1234.56. A point typed as the decimal mark is dropped too, so "10.5" reads as 105.
    t.remove(QLatin1Char('.'));
    double v = 0;
    return TryStrToFloat(t, v) ? v : 0.0;
}

// Needs a generator, which the callers ensure through ERPPresente. The store's codes are the ones
// EstabelecimentoEscolhido last found; they are not looked up again here.
void TF_ImportaInventarioAjustado::CopiarParametros() {
    TImportaInventarioAjustado* g = Gerador();
    const QDate inicio(SE_Ano->value(), CB_Mes->currentIndex() + 1, 1);
    g->cod_fcontribuinte = ContribuinteGerador();
    g->cod_festabelecimento = CB_Estabelecimento->Value();
    g->flg_motivo_inventario = CB_Motivo->Value();
    g->vlr_inventario_ajustado = ValorAjustado();
    g->lj_codig = FLoja;
    g->lj_associacao = FAssociacao;
    // One month forward and one day back gives the month's last day whatever its length:
    // 2024-02-01 goes to 2024-03-01 and then to 2024-02-29. With no month selected the month
    // number is 0, the date is invalid and a null date is passed.
    g->dta_inventario = inicio.isValid() ? inicio.addMonths(1).addDays(-1) : QDate();
    // An empty value is not copied, so the generator keeps the one it already has.
    if (DM_Dados != nullptr && !DM_Dados->DadosLogin.chave_licenca.isEmpty())
        g->cnpj_licenca = DM_Dados->DadosLogin.chave_licenca;
}

void TF_ImportaInventarioAjustado::MostrarTotal(double Total) {
    L_ValorTotal->setText(FormatFloat(QStringLiteral("#,##0.00"), Total));
}

// The parameters must be copied before the import, which works from the generator's attributes.
// The total and the grid are then taken from its result.
void TF_ImportaInventarioAjustado::BB_GerarClick() {
    if (!ERPPresente())
        return;
    CopiarParametros();
    TImportaInventarioAjustado* g = Gerador();
    g->ImportarInventarioAjustado();
    MostrarTotal(g->vlr_total_inventario());
    auto* fonte = new TDataSource(DBG_Inventario);
    fonte->SetDataSet(g->DataSetControle());
    DBG_Inventario->SetDataSource(fonte);
}

// Does not copy the parameters again: a target value, reason or month changed after the preview is
// not passed on by this button, only by generating or exporting.
void TF_ImportaInventarioAjustado::BB_ProcessarClick() {
    if (!ERPPresente())
        return;
    TImportaInventarioAjustado* g = Gerador();
    TClientDataSet* previa = g->DataSetControle();
    // Without an open preview that has rows nothing is stored, and the total shown goes back to
    // zero.
    if (!previa->Active() || previa->IsEmpty()) {
        L_ValorTotal->setText(QStringLiteral("0,00"));
        FuncoesVisuais::mensagem(QStringLiteral("Nâo existe nenhum registro de Inventario. "
                                                "Primeiramente deve-se gerar o Inventario."),
                                 QString(), tmpAlerta);
        return;
    }
    g->IncluirInventarioLedravon();
    // The total is read again because storing adjusts it towards the target value.
    MostrarTotal(g->vlr_total_inventario());
}

// Needs no preview, but does copy the window's current parameters first. The file name is asked
// for after the export, once the generator has written the file.
void TF_ImportaInventarioAjustado::BB_ExportarClick() {
    if (!ERPPresente())
        return;
    CopiarParametros();
    const QString caminho = Gerador()->ExportarInventario(E_Diretorio->text().trimmed());
    E_NomeArquivo->setText(Gerador()->NomeArquivoExportacao());
    (void)caminho;
}

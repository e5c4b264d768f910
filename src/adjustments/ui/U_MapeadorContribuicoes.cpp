/*
 * Builds the widgets that the mapping windows have in common and holds the behaviour that hangs on
 * them. A derived window calls MontarCabecalho, MontarFiltros, MontarGradeDetalhe and
 * MontarLateral while it is being built; the other methods use the resulting pointers without a
 * null test, so they must come later. Buttons and keys end in the same virtual methods, and a
 * disabled button also stops its key. The file of invalid codes is written first and then offered
 * to the user.
 */
#include "U_MapeadorContribuicoes.h"

#include <QBoxLayout>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QTimer>
#include <QUrl>

#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_DBGridVorstal.h"
#include "U_DataSource.h"
#include "U_Field.h"
#include "U_Formatacao.h"
#include "U_FuncoesVisuais.h"
#include "U_GrupoBotoes.h"
#include "U_PainelStatus.h"
#include "U_Win1252.h"

TF_MapeadorContribuicoes::TF_MapeadorContribuicoes(QWidget* parent)
    : TF_ProcessamentoPadrao(parent) {}

// The combo holds the values "1" to "12"; text that is no number converts to 0, and anything
// outside the range also becomes 0, so callers have a single value to test.
int TF_MapeadorContribuicoes::MesEscolhido() const {
    const int mes = cbxMes->Value().toInt();
    return mes >= 1 && mes <= 12 ? mes : 0;
}

// The order matters: IsEmpty is asked only of a dataset that exists and is open.
bool TF_MapeadorContribuicoes::ComLinhas(const TClientDataSet* DataSet) {
    return DataSet != nullptr && DataSet->Active() && !DataSet->IsEmpty();
}

bool TF_MapeadorContribuicoes::PainelCabAberto() const {
    return ComLinhas(DS_Cab->DataSet());
}

bool TF_MapeadorContribuicoes::PainelDetAberto() const {
    return ComLinhas(DS_Det->DataSet());
}

// Help stays enabled. TeclaMapeador looks at these same buttons, so disabling them also stops F8,
// F4 and Esc.
void TF_MapeadorContribuicoes::HabilitarBotoes(bool Habilitar) {
    for (QPushButton* b : {btbAplicar, btbMapear, btbSair})
        b->setEnabled(Habilitar);
}

bool TF_MapeadorContribuicoes::ConferirMes() const {
    if (MesEscolhido() != 0)
        return true;
    FuncoesVisuais::mensagem(QStringLiteral("Selecione o mês do período."), QString(), tmpAlerta);
    return false;
}

void TF_MapeadorContribuicoes::showEvent(QShowEvent* Evento) {
    TF_ProcessamentoPadrao::showEvent(Evento);
    // The flag goes up before FormShow runs, so a show event arriving during it, or a later one
    // after a failure, does not run it again.
    if (!FMostrado) {
        FMostrado = true;
        FuncoesVisuais::Protegido([this] { FormShow(); });
    }
}

void TF_MapeadorContribuicoes::MontarCabecalho(QVBoxLayout* Principal, const QString& Titulo) {
    L_Titulo = new QLabel(Titulo, this);
    L_Titulo->setObjectName(QStringLiteral("L_Titulo"));
    Principal->addWidget(L_Titulo);
    DS_Cab = new TDataSource(this);
    DS_Cab->setObjectName(QStringLiteral("DS_Cab"));
    dbgCab = new TDBGridVorstal(this);
    dbgCab->setObjectName(QStringLiteral("dbgCab"));
    dbgCab->SetReadOnly(true);
    dbgCab->SetDataSource(DS_Cab);
    Principal->addWidget(dbgCab, 1);
}

QRadioButton* TF_MapeadorContribuicoes::MontarFiltros(QVBoxLayout* Principal,
                                                      const QString& TextoSemCodigo) {
    auto* periodo = new QGroupBox(QStringLiteral("Período (Mês/Ano)"), this);
    periodo->setObjectName(QStringLiteral("G_Periodo"));
    auto* lperiodo = new QHBoxLayout(periodo);
    cbxMes = new TComboValores(periodo);
    cbxMes->setObjectName(QStringLiteral("cbxMes"));
    cbxMes->setEditable(false);
    // Months are added in order, so the item index is the month less one: index 0 carries "1" and
    // index 11 carries "12". Code that selects a month by index relies on this.
    for (int m = 0; m < 12; ++m)
        cbxMes->AddItemValue(NomeMes(m + 1), QString::number(m + 1));
    // Qt selects the first item put into an empty combo box; clearing it makes the user choose a
    // month, and until then MesEscolhido gives 0.
    cbxMes->setCurrentIndex(-1);
    lperiodo->addWidget(cbxMes);
    speAno = new QSpinBox(periodo);
    speAno->setObjectName(QStringLiteral("speAno"));
    // The range must precede the value: a QSpinBox starts with 0 to 99, so 2011 would be cut to 99
    // and then raised to 2000.
    speAno->setRange(2000, 2099);
    speAno->setValue(2011);
    lperiodo->addWidget(speAno);
    RG_CriterioMapeamento = new QGroupBox(QStringLiteral("Critério de Mapeamento"), this);
    RG_CriterioMapeamento->setObjectName(QStringLiteral("RG_CriterioMapeamento"));
    auto* lcriterio = new QHBoxLayout(RG_CriterioMapeamento);
    RB_Todas = new QRadioButton(QStringLiteral("Todas as ocorrências"), RG_CriterioMapeamento);
    RB_Todas->setObjectName(QStringLiteral("RB_Todas"));
    RB_Todas->setChecked(true);
    // Left without an object name, because the caller knows what this criterion means and names
    // the button it gets back.
    auto* semCodigo = new QRadioButton(TextoSemCodigo, RG_CriterioMapeamento);
    lcriterio->addWidget(RB_Todas);
    lcriterio->addWidget(semCodigo);
    auto* filtros = new QHBoxLayout();
    filtros->addWidget(periodo);
    filtros->addWidget(RG_CriterioMapeamento, 1);
    Principal->addLayout(filtros);
    return semCodigo;
}

void TF_MapeadorContribuicoes::MontarGradeDetalhe(QGroupBox* Lancamento, QVBoxLayout* Layout,
                                                  bool SomenteLeitura) {
    DS_Det = new TDataSource(this);
    DS_Det->setObjectName(QStringLiteral("DS_Det"));
    dbgDet = new TDBGridVorstal(Lancamento);
    dbgDet->setObjectName(QStringLiteral("dbgDet"));
    if (SomenteLeitura)
        dbgDet->SetReadOnly(true);
    dbgDet->SetDataSource(DS_Det);
    Layout->addWidget(dbgDet, 1);
}

void TF_MapeadorContribuicoes::MontarLateral(QHBoxLayout* Corpo, const QString& TituloStatus) {
    auto* lateral = new QVBoxLayout();
    auto grupo = [this, lateral](const QString& titulo) {
        return GrupoBotoes::Novo(this, lateral, titulo, Qt::Vertical);
    };
    const auto botao = GrupoBotoes::Botao;
    QGroupBox* operacoes = grupo(QStringLiteral("Operações:"));
    btbAplicar = botao(operacoes, "btbAplicar", QStringLiteral("&Aplicar <F8>"));
    btbMapear = botao(operacoes, "btbMapear", QStringLiteral("&Mapear <F4>"));
    QGroupBox* acoes = grupo(QStringLiteral("Ações:"));
    btbSair = botao(acoes, "btbSair", QStringLiteral("&Sair <Esc>"));
    BB_Ajuda = botao(acoes, "BB_Ajuda", QStringLiteral("A&juda"));
    G_Status = new TPainelStatus(TituloStatus, Qt::Vertical, 0, this);
    G_Status->setObjectName(QStringLiteral("G_Status"));
    lateral->addWidget(G_Status);
    lateral->addStretch(1);
    Corpo->addLayout(lateral);

    // Position 1 keeps the root layout's first item ahead of the body.
    if (auto* raiz = qobject_cast<QBoxLayout*>(layout()))
        raiz->insertLayout(1, Corpo, 1);

    // The lambdas call the virtual methods at click time, so they can be connected while a derived
    // constructor is still running.
    connect(btbMapear, &QPushButton::clicked, this, [this] { btbMapearClick(); });
    connect(btbAplicar, &QPushButton::clicked, this, [this] { btbAplicarClick(); });
    connect(btbSair, &QPushButton::clicked, this, [this] { close(); });
    connect(BB_Ajuda, &QPushButton::clicked, this, [this] { AbrirAjudaOnline(); });
}

// A key of the window counts as taken even when its button is disabled: Esc during an application
// closes nothing, yet answers true so that the caller can stop it from going further.
bool TF_MapeadorContribuicoes::TeclaMapeador(int Tecla, QComboBox* Lookup, Qt::FocusReason Razao) {
    switch (Tecla) {
        case Qt::Key_Escape:
            if (btbSair->isEnabled())
                close();
            return true;
        case Qt::Key_F4:
            if (btbMapear->isEnabled())
                btbMapearClick();
            return true;
        case Qt::Key_F5:
            if (Lookup->isEnabled() && Lookup->isVisible()) {
                Lookup->setFocus(Razao);
                // A combo box that is not editable has no line edit, so there is no text to
                // select.
                if (QLineEdit* e = Lookup->lineEdit())
                    e->selectAll();
            }
            return true;
        case Qt::Key_F6:
            RepetirCodigoLinha();
            return true;
        case Qt::Key_F7:
            RepetirCodigoTodas();
            return true;
        case Qt::Key_F8:
            if (btbAplicar->isEnabled())
                btbAplicarClick();
            return true;
        default:
            return false;
    }
}

// A column without a field, or a detail without rows, leaves the order as it is.
void TF_MapeadorContribuicoes::OrdenarDetalhe(int Coluna) {
    TField* campo = dbgDet->CampoDaColuna(Coluna);
    TClientDataSet* ds = DS_Det->DataSet();
    if (campo != nullptr && ComLinhas(ds))
        FuncoesVisuais::Protegido([ds, campo] { ds->SetIndexFieldNames(campo->FieldName()); });
}

// Unlike a plain sleep, this keeps painting and input alive, so the window may even be destroyed
// before it returns. Being static it touches no member afterwards; callers must check that their
// window still exists.
void TF_MapeadorContribuicoes::PausarEventos(int Milissegundos) {
    if (Milissegundos <= 0)
        return;
    QEventLoop espera;
    QTimer::singleShot(Milissegundos, &espera, &QEventLoop::quit);
    espera.exec();
}

bool TF_MapeadorContribuicoes::GravarArquivoInvalidos(const QString& Caminho,
                                                      const QString& Cabecalho,
                                                      const QStringList& Codigos, QString& Erro) {
    // No codes means no file, so a list from an earlier run cannot be mistaken for the current
    // result.
    if (Codigos.isEmpty()) {
        QFile::remove(Caminho);
        return true;
    }
    // Codes "101" and "999" give three lines: the heading, 101 and 999, each ended by CR LF.
    // Repeated codes are kept.
    QString texto = Cabecalho + QStringLiteral("\r\n");
    for (const QString& codigo : Codigos)
        texto += codigo + QStringLiteral("\r\n");
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failure leaves the
    // previous file whole. With the fallback off, it fails rather than write straight over the
    // target.
    QSaveFile arquivo(Caminho);
    arquivo.setDirectWriteFallback(false);
    const QByteArray bytes = Win1252::Codificar(texto);
    // The tests run in order and stop at the first failure. The count is compared with the encoded
    // bytes, not with the characters of the text; without a commit the temporary file is dropped.
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(bytes) != bytes.size() ||
        !arquivo.commit()) {
        Erro = arquivo.errorString();
        return false;
    }
    return true;
}

void TF_MapeadorContribuicoes::OferecerArquivoInvalidos(int Quantidade, const QString& Caminho) {
    if (FuncoesVisuais::mensagem(
            QStringLiteral("Quantidade de Códigos Inválidos para o período informado: ") +
                QString::number(Quantidade) +
                QStringLiteral("\r\n\r\nOs Códigos inválidos foram exportados para: ") +
                QDir::toNativeSeparators(Caminho) +
                QStringLiteral("\r\n\r\nDeseja abrir o arquivo?"),
            QString(), tmpConfirmacao) == trmConfirmar)
        QDesktopServices::openUrl(QUrl::fromLocalFile(Caminho));
}

#include "U_CadCertificado.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <memory>

#include "U_ArquivoIni.h"
#include "U_CadCertificadoLista.h"
#include "U_CamposCadastro.h"
#include "U_Certificado.h"
#include "U_CertificadoArquivo.h"
#include "U_ClientDataSet.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DM_Dados.h"
#include "U_DataSource.h"
#include "U_Field.h"
#include "U_Formatacao.h"

TF_CadCertificado::TF_CadCertificado(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                     TClasseNegocio* ObjetoPai)
    : TF_CadastroFilhoPadrao(owner, ConexaoServidor, ObjetoPai) {
    setObjectName(QStringLiteral("F_CadCertificado"));
    using namespace CamposCadastro;
    auto* l = new QFormLayout(P_Dados());
    E_DES_SUBJECTNAME_CERT =
        Edit(l, DS_Dados(), QStringLiteral("E_DES_SUBJECTNAME_CERT"),
             QStringLiteral("DES_SUBJECTNAME_CERT"), QStringLiteral("Descrição do Certificado"));
    E_NUM_SERIE_CERTIFICADO =
        Edit(l, DS_Dados(), QStringLiteral("E_NUM_SERIE_CERTIFICADO"),
             QStringLiteral("NUM_SERIE_CERTIFICADO"), QStringLiteral("Núm. Série"));
    E_DTA_VENCIMENTO_CERT =
        Data(l, DS_Dados(), QStringLiteral("E_DTA_VENCIMENTO_CERT"),
             QStringLiteral("DTA_VENCIMENTO_CERT"), QStringLiteral("Data Vencimento"));
    // Not bound: the stored text is the scrambled password, never shown.
    E_SNH_CERTIFICADO = new QLineEdit(P_Dados());
    E_SNH_CERTIFICADO->setObjectName(QStringLiteral("E_SNH_CERTIFICADO"));
    E_SNH_CERTIFICADO->setEchoMode(QLineEdit::Password);
    l->addRow(QStringLiteral("Senha"), E_SNH_CERTIFICADO);
    BB_SelecionarCertificado =
        new QPushButton(QStringLiteral("&Selecionar Certificado"), P_Dados());
    BB_SelecionarCertificado->setObjectName(QStringLiteral("BB_SelecionarCertificado"));
    l->addRow(BB_SelecionarCertificado);
    connect(BB_SelecionarCertificado, &QPushButton::clicked, this,
            [this] { BB_SelecionarCertificadoClick(); });
}

void TF_CadCertificado::ConfigurarFormulario() {
    TF_CadastroFilhoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TCertificado::staticMetaObject;
    FTituloFormulario = QStringLiteral("Cadastro de Certificados");
    FHelpContext = QStringLiteral("Certificado");
}

void TF_CadCertificado::AcertarChaveObjetoFilho(TClasseNegocio* /*ObjetoPai*/,
                                                TClientDataSet* /*DataSet*/) {
    E_SNH_CERTIFICADO->clear();
}

void TF_CadCertificado::ValidarFilho() {
    TClientDataSet* ds = DS_Dados()->DataSet();
    if (!E_SNH_CERTIFICADO->text().isEmpty() && ds != nullptr &&
        (ds->State() == dsInsert || ds->State() == dsEdit))
        ds->FieldByName(QStringLiteral("SNH_CERTIFICADO"))
            ->SetAsString(TCertificado::SenhaCriptografada(E_SNH_CERTIFICADO->text()));
    TF_CadastroFilhoPadrao::ValidarFilho();
}

TF_CadCertificadoLista* TF_CadCertificado::CriarLista() {
    const QString ini = DM_Dados != nullptr && DM_Dados->ArquivoIni() != nullptr
                            ? DM_Dados->ArquivoIni()->ArquivoCompleto()
                            : QString();
    TCertificadoArquivo leitor;
    auto* lista = new TF_CadCertificadoLista(this);
    lista->Preencher(leitor.Listar(TCertificadoArquivo::PastaCertificados(ini)));
    return lista;
}

void TF_CadCertificado::AplicarSelecao(const TF_CadCertificadoLista& Lista) {
    const QTableWidget* g = Lista.SG_Certificados;
    const int linha = g->currentRow();
    TClientDataSet* ds = DS_Dados()->DataSet();
    if (linha < 0 || ds == nullptr || (ds->State() != dsInsert && ds->State() != dsEdit))
        return;
    ds->FieldByName(QStringLiteral("NUM_SERIE_CERTIFICADO"))
        ->SetAsString(g->item(linha, 0)->text());
    ds->FieldByName(QStringLiteral("DTA_VENCIMENTO_CERT"))
        ->SetAsDate(QDate::fromString(g->item(linha, 3)->text(), QStringLiteral("dd/MM/yyyy")));
    ds->FieldByName(QStringLiteral("DES_SUBJECTNAME_CERT"))->SetAsString(g->item(linha, 5)->text());
    E_SNH_CERTIFICADO->clear();
}

void TF_CadCertificado::BB_SelecionarCertificadoClick() {
    std::unique_ptr<TF_CadCertificadoLista> lista(CriarLista());
    if (lista->exec() == QDialog::Accepted)
        AplicarSelecao(*lista);
}

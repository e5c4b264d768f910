// The certificate pick list over a folder of certificates made with the openssl command: only
// certificates with a CNPJ are offered, an expired one in red, and choosing one fills the row.

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>

#include "TesteRegistros.h"
#include "TesteTabelas.h"
#include "U_ArquivoIni.h"
#include "U_CadCertificado.h"
#include "U_CadCertificadoLista.h"
#include "U_Estabelecimento.h"
#include "U_ListaFilhos.h"

using namespace TesteRegistros;

namespace {

// Builds a folder of certificates with the openssl command and checks what the pick list makes of
// it. The two helpers report failure as a bool, so each step of CriarCertificados can be asserted
// on its own. The test names the folder in the INI file before the list is created, opens the
// certificate editor on a new child row of an establishment, and applies a selection without
// running the list as a dialog.
bool Openssl(const QString& pasta, const QStringList& argumentos) {
    QProcess p;
    p.setWorkingDirectory(pasta);
    p.start(QStringLiteral("openssl"), argumentos);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool Escrever(const QString& arquivo, const QByteArray& texto) {
    QFile f(arquivo);
    // Comparing the count catches a partial write, and an empty text still creates the file. The
    // file is closed on return, so openssl finds it complete.
    return f.open(QIODevice::WriteOnly) && f.write(texto) == texto.size();
}

class CertificadoLista : public TesteJanelaTabela {
  protected:
    // A valid e-CNPJ (CNPJ in its subjectAltName), one expired since 2020 in DER form (CNPJ after
    // ":" in its CN), one without CNPJ, and a file that is no certificate.
    void CriarCertificados(const QString& d) {
        // The name carries one CNPJ after the colon and the subjectAltName another, so the test
        // can tell which of them the list prefers. -nodes leaves the key unencrypted, which keeps
        // openssl from asking for a passphrase.
        ASSERT_TRUE(Openssl(
            d, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"),
                QStringLiteral("k1.key"), QStringLiteral("-out"), QStringLiteral("a_valido.pem"),
                QStringLiteral("-days"), QStringLiteral("365"), QStringLiteral("-subj"),
                QStringLiteral("/C=BR/O=ICP-Brasil/CN=EMPRESA TESTE LTDA:%1").arg(kContribuinte),
                QStringLiteral("-addext"),
                QStringLiteral("subjectAltName=otherName:2.16.76.1.3.3;UTF8:%1")
                    .arg(kContribuinte2)}));
        // The expired certificate is issued with "openssl ca", which accepts explicit start and
        // end dates but needs an index, a serial file and a configuration. The serial file sets
        // the number to 1A2B, which the test looks for, and new_certs_dir keeps the command's own
        // copy out of the listed folder.
        ASSERT_TRUE(QDir(d).mkpath(QStringLiteral("ca")));
        ASSERT_TRUE(Escrever(d + QStringLiteral("/ca/index.txt"), QByteArray()));
        ASSERT_TRUE(Escrever(d + QStringLiteral("/ca/serial"), "1A2B\n"));
        ASSERT_TRUE(Escrever(d + QStringLiteral("/ca.cnf"),
                             "[ca]\ndefault_ca = d\n[d]\ndir = .\ndatabase = ca/index.txt\n"
                             "serial = ca/serial\nnew_certs_dir = ca\ndefault_md = sha256\n"
                             "policy = p\n[p]\ncommonName = supplied\n"));
        ASSERT_TRUE(
            Openssl(d, {QStringLiteral("req"), QStringLiteral("-new"), QStringLiteral("-newkey"),
                        QStringLiteral("rsa:2048"), QStringLiteral("-nodes"),
                        QStringLiteral("-keyout"), QStringLiteral("k2.key"), QStringLiteral("-out"),
                        QStringLiteral("vencido.csr"), QStringLiteral("-subj"),
                        QStringLiteral("/CN=EMPRESA VENCIDA LTDA:%1").arg(kContribuinte)}));
        ASSERT_TRUE(Openssl(
            d, {QStringLiteral("ca"), QStringLiteral("-batch"), QStringLiteral("-config"),
                QStringLiteral("ca.cnf"), QStringLiteral("-selfsign"), QStringLiteral("-keyfile"),
                QStringLiteral("k2.key"), QStringLiteral("-in"), QStringLiteral("vencido.csr"),
                QStringLiteral("-out"), QStringLiteral("vencido.pem"), QStringLiteral("-startdate"),
                QStringLiteral("20200101000000Z"), QStringLiteral("-enddate"),
                QStringLiteral("20200201000000Z")}));
        ASSERT_TRUE(Openssl(
            d, {QStringLiteral("x509"), QStringLiteral("-in"), QStringLiteral("vencido.pem"),
                QStringLiteral("-outform"), QStringLiteral("DER"), QStringLiteral("-out"),
                QStringLiteral("b_vencido.cer")}));
        // The DER file replaces it; left here, the same expired certificate would lie in the
        // folder twice.
        ASSERT_TRUE(QFile::remove(d + QStringLiteral("/vencido.pem")));
        ASSERT_TRUE(Openssl(
            d, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"),
                QStringLiteral("k3.key"), QStringLiteral("-out"), QStringLiteral("c_sem_cnpj.pem"),
                QStringLiteral("-days"), QStringLiteral("365"), QStringLiteral("-subj"),
                QStringLiteral("/CN=FULANO DE TAL")}));
        ASSERT_TRUE(Escrever(d + QStringLiteral("/d_ilegivel.crt"), "nada aqui"));
    }
};

TEST_F(CertificadoLista, OffersCertificatesWithCnpjAndFillsTheChosenOne) {
    QTemporaryDir pasta;
    const QString d = pasta.path();
    // A failed ASSERT in the helper only leaves the helper; this wrapper ends the test as well.
    ASSERT_NO_FATAL_FAILURE(CriarCertificados(d));
    QFile ini(DM_Dados->ArquivoIni()->ArquivoCompleto());
    ASSERT_TRUE(ini.open(QIODevice::Append));
    // The leading line break starts the section on a line of its own even if the file does not end
    // with one.
    ini.write(QStringLiteral("\r\n[WSNFE]\r\nPASTACERTIFICADOS=%1\r\n").arg(d).toLocal8Bit());
    ini.close();

    auto pai = TClasseNegocio::Novo<TEstabelecimento>(&Conexao());
    pai->cod_fcontribuinte = kContribuinte;
    pai->cod_festabelecimento = kContribuinte;
    TListaFilhos* lista = pai->ListaCertificado();
    lista->IncluirFilho();
    // The editor gets a plain pointer to the establishment, which also owns the list. Being
    // declared later, the editor is destroyed first, so the pointer stays valid throughout.
    std::unique_ptr<TF_CadCertificado> ed(
        TF_CadastroFilhoPadrao::Criar<TF_CadCertificado>(nullptr, &Conexao(), pai.get()));
    ed->SetTipoOperacao(toInclusao);
    ed->SetListaFilhos(lista);
    ed->SetDataSetFilho(lista->DataSetControle());
    ed->show();
    EXPECT_EQ(ed->E_SNH_CERTIFICADO->echoMode(), QLineEdit::Password);

    std::unique_ptr<TF_CadCertificadoLista> escolha(ed->CriarLista());
    const QTableWidget* g = escolha->SG_Certificados;
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->item(0, 1)->text(), QStringLiteral("EMPRESA TESTE LTDA"));
    // The CNPJ of the subjectAltName wins over the one in the name, which is cut off at the colon
    // in column 1.
    EXPECT_EQ(g->item(0, 2)->text(), kContribuinte2);
    EXPECT_EQ(g->item(0, 3)->foreground().color(), QColor(Qt::black));
    EXPECT_EQ(g->item(1, 0)->text(), QStringLiteral("1A2B"));
    EXPECT_EQ(g->item(1, 2)->text(), kContribuinte);
    // The validity ends at 20200201000000Z, shown as day/month/year. Converted to a time zone west
    // of UTC, it would read 31/01/2020.
    EXPECT_EQ(g->item(1, 3)->text(), QStringLiteral("01/02/2020"));
    EXPECT_EQ(g->item(1, 3)->foreground().color(), QColor(Qt::red));
    EXPECT_TRUE(g->isColumnHidden(5));

    // Typed before the choice, so that the check below can show that picking a certificate
    // discards a password entered earlier.
    ed->E_SNH_CERTIFICADO->setText(QStringLiteral("segredo"));
    escolha->SG_Certificados->selectRow(0);
    ed->AplicarSelecao(*escolha);
    TClientDataSet* ds = lista->DataSetControle();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("NUM_SERIE_CERTIFICADO"))->AsString(),
              g->item(0, 0)->text());
    EXPECT_EQ(ds->FieldByName(QStringLiteral("DTA_VENCIMENTO_CERT"))->AsDate(),
              QDate::fromString(g->item(0, 3)->text(), QStringLiteral("dd/MM/yyyy")));
    // The certificate was requested as C, O, CN, but the stored subject is expected to begin with
    // the CN.
    EXPECT_TRUE(ds->FieldByName(QStringLiteral("DES_SUBJECTNAME_CERT"))
                    ->AsString()
                    .startsWith(QStringLiteral("CN=EMPRESA TESTE LTDA:")));
    EXPECT_TRUE(ed->E_SNH_CERTIFICADO->text().isEmpty());
    ed->reject();
}

}  // namespace

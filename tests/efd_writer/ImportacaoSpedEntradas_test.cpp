// The EFD ICMS/IPI import against another tenant's taxpayer and against bad input: an empty
// file, binary bytes, a bad number on line 7, a null byte in a field, a file saved in UTF-8 and a
// header without any record the import takes.
// The file is read whole before anything is stored, so a refusal stores nothing.

#include <gtest/gtest.h>

#include <QFile>
#include <QStringEncoder>
#include <memory>

#include "ArquivoSpedTeste.h"
#include "PastaTemporaria.h"
#include "TesteEscritaEfd.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_ErroServidor.h"
#include "U_EspelhamentoLogLedravon.h"
#include "U_Field.h"
#include "U_ImportarDadosSPEDIcms.h"

namespace {

const QString kSpedLogado = QStringLiteral("72000001000100");
const QString kSpedDeOutro = QStringLiteral("72000002000100");
const QString kSpedRuim = QStringLiteral("72000003000100");

class ImportacaoOutroInquilinoSped : public TesteEscritaEfd {
  protected:
    static void SetUpTestSuite() {
        for (const QString& k : {kSpedLogado, kSpedDeOutro, kSpedRuim})
            EscritaEfdTeste::Executar(
                QStringLiteral("DELETE FROM tab_festabelecimento WHERE cod_fcontribuinte = '%1'; "
                               "DELETE FROM tab_fcontribuinte WHERE cod_fcontribuinte = '%1';")
                    .arg(k) +
                ArquivoSpedTeste::Contribuinte(k));
    }
    void Entrar(const QString& Licenca) {
        TesteEscritaEfd::Entrar(Licenca);
        TEspelhamentoLogLedravon espelhos(c_, Licenca);
        QStringList tabelas;
        espelhos.CarregaListaTabelasLOG(tabelas);
        if (!espelhos.ValidarEstruturaTabelasLog(tabelas))
            espelhos.AcertarEstruturaTabelasLog(tabelas);
    }
    // Imports the bytes for the taxpayer under the logged tenant; the failure, or empty.
    QString Importar(const QString& Contribuinte, const QByteArray& Conteudo) {
        caminho_ = pasta_.Caminho() + QStringLiteral("sped.txt");
        QFile::remove(caminho_ + QStringLiteral("_Erro"));
        QFile f(caminho_);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(Conteudo);
        f.close();
        TImportarDadosSPEDIcms imp(c_);
        imp.PontoProcessamento = &ponto_;
        imp.PercProcessamento = &perc_;
        imp.SetNomeArquivo(caminho_);
        imp.Setcnpj_licenca(licenca_);
        imp.fcod_fcontribuinte = Contribuinte;
        imp.fVersao = QStringLiteral("017");
        try {
            imp.ImportarArquivo();
        } catch (const std::exception& e) {
            return MensagemExcecao(e);
        }
        return QString();
    }
    int Gravadas(const QString& Contribuinte) {
        int n = 0;
        for (const char* t : {"tab_fparticipante", "tab_funidade", "tab_fproduto",
                              "tab_fdocto_fiscal", "tab_fmovto_ecf"}) {
            TClientDataSet ds;
            c_->AbrirSQL(QStringLiteral("select count(*) from %1 where cod_fcontribuinte = '%2'")
                             .arg(QLatin1String(t), Contribuinte),
                         ds);
            n += int(ds.Fields(0)->AsInteger());
        }
        return n;
    }
    static QByteArray Texto(const QStringList& Linhas, const char* Codificacao) {
        QStringEncoder cod(Codificacao);
        return cod.encode(Linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    }

    QString licenca_;
    PastaTemporaria pasta_;
    QString caminho_;
    QString ponto_, perc_;
};

TEST_F(ImportacaoOutroInquilinoSped, FileOfAnotherTenantsTaxpayerIsRefusedBeforeReading) {
    licenca_ = kSpedLogado;
    Entrar(kSpedLogado);
    const QString erro =
        Importar(kSpedDeOutro, Texto(ArquivoSpedTeste::Completo(kSpedDeOutro), "windows-1252"));
    EXPECT_TRUE(erro.contains(TImportaExportaBase::MensagemContribuinteForaDaLicenca(kSpedDeOutro)))
        << erro.toStdString();
    EXPECT_EQ(Gravadas(kSpedDeOutro), 0);
}

class ImportacaoEntradasRuinsSped : public ImportacaoOutroInquilinoSped {};

TEST_F(ImportacaoEntradasRuinsSped, EachRefusedNamingItsLineOrReadAsUtf8) {
    licenca_ = kSpedRuim;
    Entrar(kSpedRuim);
    // The header on line 1; line 7 is the first product.
    const auto arquivo = [](const QString& Produto, const QString& Fornecedor) {
        QStringList l = ArquivoSpedTeste::Completo(kSpedRuim).mid(1);
        l.removeAt(1);  // the block opening: the product comes to line 7
        l[1] = QStringLiteral("|0150|F01|%1|1058|44556677000186|||3550308||RUA A|10||CENTRO|")
                   .arg(Fornecedor);
        l[6] = Produto;
        return l;
    };
    const QString produto = QStringLiteral("|0200|P1|PARAFUSO|||UN|00|01012100||01||18,00|");
    // A poverty fund amount that is not a number, under the C190 of the taken invoice's items.
    QStringList comFundo = arquivo(produto, QStringLiteral("FORNECEDOR LTDA"));
    qsizetype ultimoItem = 0;
    for (qsizetype i = 0; i < comFundo.size(); ++i)
        if (comFundo.at(i).startsWith(QLatin1String("|C170|")))
            ultimoItem = i;
    comFundo.insert(ultimoItem + 1,
                    QStringLiteral("|C190|000|1102|18,00|100,00|100,00|20,00|0|0|0|0||"));
    comFundo.insert(ultimoItem + 2, QStringLiteral("|C191|2,O0|0|0|"));
    const QString recusaFundo =
        QStringLiteral(
            "Linha %1: '2,O0' não é um número válido para o campo 'VL_FCP_OP' do "
            "registro C191.")
            .arg(ultimoItem + 3);
    const char kBinario[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\x08\x06\0\xff\n";
    const struct {
        const char* Caso;
        QByteArray Conteudo;
        QString Recusa;
    } casos[] = {
        {"empty", QByteArray(" \r\n"), QStringLiteral("O arquivo \"sped.txt\" está vazio")},
        {"binary", QByteArray(kBinario, sizeof(kBinario) - 1),
         QStringLiteral("O arquivo não é um arquivo da EFD ICMS/IPI: não tem o registro 0000.")},
        {"bad number",
         Texto(arquivo(QStringLiteral("|0200|P1|PARAFUSO|||UN|00|01012100||01||1O,00|"),
                       QStringLiteral("FORNECEDOR LTDA")),
               "windows-1252"),
         QStringLiteral("Linha 7: '1O,00' não é um número válido para o campo '")},
        {"null byte",
         Texto(arquivo(QStringLiteral("|0200|P1|PARA") + QChar(0) +
                           QStringLiteral("FUSO|||UN|00|01012100||01||18,00|"),
                       QStringLiteral("FORNECEDOR LTDA")),
               "windows-1252"),
         QStringLiteral("Linha 7: O campo '")},
        // No record the import takes: the header and block openings, an output invoice and its
        // item (passed over), the closings.
        {"header without records",
         Texto({ArquivoSpedTeste::Cabecalho(kSpedRuim), QStringLiteral("|0001|1|"),
                QStringLiteral("|0990|3|"), QStringLiteral("|C001|0|"),
                ArquivoSpedTeste::C100("1", "0", QStringLiteral("F01"), 100,
                                       QStringLiteral("100,00")),
                ArquivoSpedTeste::C170(1, QStringLiteral("P1"), QStringLiteral("100,00"),
                                       QStringLiteral("0"), QStringLiteral("000"),
                                       QStringLiteral("100,00"), QStringLiteral("50"), QString()),
                QStringLiteral("|C990|4|"), QStringLiteral("|9999|8|")},
               "windows-1252"),
         TImportaExportaBase::MensagemArquivoSemRegistros(QStringLiteral("sped.txt"))},
        {"bad fund", Texto(comFundo, "windows-1252"), recusaFundo},
        {"utf-8", Texto(arquivo(produto, QStringLiteral("FORNECEDOR AÇÃO LTDA")), "utf-8"),
         QString()},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Caso);
        const QString erro = Importar(kSpedRuim, caso.Conteudo);
        if (caso.Recusa.isEmpty()) {
            EXPECT_EQ(erro, QString());
            TClientDataSet ds;
            c_->AbrirSQL(QStringLiteral("select nom_participante from tab_fparticipante where "
                                        "cod_fcontribuinte = '%1' and cod_fparticipante = "
                                        "'44556677000186'")
                             .arg(kSpedRuim),
                         ds);
            EXPECT_EQ(ds.IsEmpty() ? QString() : ds.Fields(0)->AsString().trimmed(),
                      QStringLiteral("FORNECEDOR AÇÃO LTDA"));
            EXPECT_EQ(programa_->Pasta().LinhasLogCom(QStringLiteral("UTF-8")).size(), 1);
            continue;
        }
        EXPECT_TRUE(erro.startsWith(QStringLiteral("[TImportaExportaBase] ") + caso.Recusa))
            << erro.toStdString();
        EXPECT_TRUE(QFile::exists(caminho_ + QStringLiteral("_Erro")));
        EXPECT_EQ(Gravadas(kSpedRuim), 0);
    }
}

}  // namespace

// Control characters of the C1 range (U+0080 to U+009F) belong to no field, as the C0 ones: an
// ERP file whose Windows-1252 bytes have no character (0x81, 0x9D, read as U+0081 and U+009D)
// and an NF-e with the character reference &#x85; are refused naming the field, nothing of them
// stored.

#include <QDirIterator>

#include "PastaTemporaria.h"
#include "TesteArquivoErp.h"
#include "TesteImportaXml.h"

using namespace TesteImportaXml;

namespace {

class CaracteresControleC1 : public ImportacaoXml {
  protected:
    // Every line of the day's log and of the files the XML run wrote beside the XMLs.
    QString TextoDosLogs() {
        QStringList r = LogDoDia();
        QDirIterator it(Pasta(), {QStringLiteral("*.txt")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            r += Linhas(it.next());
        return r.join(QLatin1Char('\n'));
    }
};

TEST_F(CaracteresControleC1, ArquivoErpComByteSemCaractereRecusadoNomeandoOCampo) {
    const struct {
        char16_t Byte;
        const char* Codigo;
    } casos[] = {{0x81, "0x81"}, {0x9D, "0x9D"}};
    for (const auto& caso : casos) {
        const char16_t byte = caso.Byte;
        SCOPED_TRACE(caso.Codigo);
        PastaTemporaria pasta;
        const QStringList linhas = {
            QStringLiteral("ZQ00|%1|01032024|31032024|TARQUELO01").arg(kContribImp),
            TesteArquivoErp::LinhaErp(
                QStringLiteral("ZQ01"),
                {{"COD_FCONTRIBUINTE", kContribImp},
                 {"COD_FUNIDADE", "CX"},
                 {"DES_UNIDADE", QStringLiteral("Caixa") + QChar(byte) + QStringLiteral("x")}}),
            QStringLiteral("ZQ99|3")};
        QFile f(pasta.Caminho() + QStringLiteral("movto.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Latin-1 writes the code as the byte itself.
        f.write((linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        f.close();
        TZQConector conector;
        conector.SetConexaoServidor(c_.get());
        TImportaExportaFiscal imp(c_.get());
        imp.SetCaminhoArquivo(pasta.Caminho());
        imp.SetNomeArquivo(QStringLiteral("movto.txt"));
        imp.SetZQConector(&conector);
        imp.Setcnpj_licenca(kLicencaImp);
        imp.SetDataFimMesCompetencia(TDateTime::FromQDate(QDate(2024, 3, 31)));
        QString mensagem;
        try {
            imp.ImportarArquivo();
        } catch (const std::exception& e) {
            mensagem = MensagemExcecao(e);
        }
        EXPECT_TRUE(mensagem.endsWith(
            QStringLiteral("Linha 2: O campo 'DES_UNIDADE' contém o caractere de controle %1, "
                           "que não pode ser gravado.")
                .arg(QLatin1String(caso.Codigo))))
            << mensagem.toStdString();
        EXPECT_EQ(
            Contar(QStringLiteral("tab_funidade"),
                   QStringLiteral("cod_funidade = 'CX' and cnpj_licenca = '%1'").arg(kLicencaImp)),
            0);
    }
}

TEST_F(CaracteresControleC1, NFeComReferenciaAoCaractere85RecusadaNomeandoOCampo) {
    TNFeXml nfe;
    nfe.Itens = ItensPadrao();
    nfe.Itens[0].cProd = QStringLiteral("XP&#x85;1");
    GravarXml(QStringLiteral("c1.xml"), TextoNFe(nfe));

    importador_->ImportaPastaXml(Pasta());

    const QString chave = Chave(nfe);
    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal")), 0);
    EXPECT_EQ(
        Contar(QStringLiteral("tab_edocto_fiscal"), QStringLiteral("chv_nfe = '%1'").arg(chave)),
        0);
    EXPECT_FALSE(Existe(QStringLiteral("Processado/c1.xml")));
    const QString logs = TextoDosLogs();
    EXPECT_TRUE(logs.contains(QStringLiteral("contém o caractere de controle 0x85")))
        << logs.toStdString();
    EXPECT_TRUE(logs.contains(QStringLiteral("O campo '"))) << logs.toStdString();
}

}  // namespace

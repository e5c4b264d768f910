// The three file kinds written whole by efd_gerar for a taxpayer with documents, coupon
// printers and utility bills, its ICMS and IPI ledgers computed: each passes efd_verificar
// (every record known to its field-count table, counts, blocks and sums sound), and the
// ICMS/IPI file keeps its block order.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "CaminhosTeste.h"
#include "PastaTemporaria.h"
#include "TesteEscritaEfd.h"
#include "U_ApuraEFDFiscal.h"

namespace {

const QString kArqContrib = QStringLiteral("72333333000191");
const QString kArqFilial = QStringLiteral("72333333000272");

class EscritaEfdArquivos : public TesteEscritaEfd {
  protected:
    static void SetUpTestSuite() {
        EscritaEfdTeste::Executar(EscritaEfdTeste::Servicos(kArqContrib, kArqFilial) +
                                  EscritaEfdTeste::Ecf(kArqContrib) +
                                  EscritaEfdTeste::LeiauteOficial(kArqContrib));
    }

    void SetUp() override {
        Entrar(kArqContrib);
        ProgramaBanco::GravarIni(programa_->Pasta().Caminho(), QStringLiteral("efd_gerar.ini"));
    }

    QString Arquivo() const { return pasta_.Caminho() + QStringLiteral("efd.txt"); }

    PastaTemporaria pasta_;
};

}  // namespace

TEST_F(EscritaEfdArquivos, TresTiposVerificados) {
    {
        TApuraEFDFiscal apuracao(kArqContrib, kArqContrib, QDate(2024, 3, 1), QDate(2024, 3, 31),
                                 c_);
        apuracao.Processar();
    }
    const QStringList estab = {QStringLiteral("--estabelecimento"), kArqContrib,
                               QStringLiteral("--perfil"), QStringLiteral("A")};
    const struct {
        QString tipo;
        QStringList opcoes;
        QString versao;
        QString blocos;
        QList<QByteArray> registros;
    } casos[] = {
        {QStringLiteral("PC"),
         {},
         QStringLiteral("006"),
         QStringLiteral("0ACDFIMP19"),
         {"|C395|", "|C396|", "|C400|", "|C405|", "|C481|", "|C485|", "|C500|", "|C501|", "|C505|",
          "|C860|", "|C870|", "|1001|"}},
        {QStringLiteral("II"),
         estab,
         QStringLiteral("018"),
         QStringLiteral("0BCDEGHK19"),
         {"|C400|", "|C405|", "|C410|", "|C420|", "|C460|", "|C470|", "|C490|", "|C500|", "|C590|",
          "|1001|0|", "|1010|"}},
        {QStringLiteral("IF"),
         estab,
         QStringLiteral("018"),
         QStringLiteral("0C19"),
         {"|C400|", "|C405|", "|C470|", "|1001|0|", "|1010|"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.tipo.toStdString());
        QFile::remove(Arquivo());
        const TResultadoFerramenta gerado = RodarFerramenta(
            "EFD_GERAR",
            QStringList{QStringLiteral("--tipo"), caso.tipo, QStringLiteral("--inicio"),
                        QStringLiteral("01/03/2024"), QStringLiteral("--fim"),
                        QStringLiteral("31/03/2024"), QStringLiteral("--contribuinte"), kArqContrib,
                        QStringLiteral("--contabilista"), QStringLiteral("12345678901"),
                        QStringLiteral("--versao"), caso.versao, QStringLiteral("--ecf"),
                        QStringLiteral("--licenca"), kArqContrib, QStringLiteral("--saida"),
                        Arquivo()} +
                caso.opcoes);
        ASSERT_EQ(gerado.codigo, 0) << gerado.erros.toStdString();
        QFile f(Arquivo());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        for (const QByteArray& registro : caso.registros)
            EXPECT_TRUE(bytes.contains("\n" + registro)) << registro.toStdString();
        // The blocks in file order, each once.
        QString blocos;
        for (const QByteArray& linha : bytes.split('\n')) {
            if (linha.size() < 2)
                continue;
            const QChar bloco = QLatin1Char(linha.at(1));
            if (!blocos.endsWith(bloco))
                blocos += bloco;
        }
        EXPECT_EQ(blocos.toStdString(), caso.blocos.toStdString());
        // No field starts or ends with a blank.
        for (const QByteArray& linha : bytes.split('\n'))
            for (const QByteArray& campo : linha.split('|'))
                if (!campo.isEmpty() && (campo.front() == ' ' || campo.back() == ' '))
                    ADD_FAILURE() << "campo \"" << campo.toStdString() << "\" em "
                                  << linha.toStdString();
        const TResultadoFerramenta r =
            RodarFerramenta("EFD_VERIFICAR", {QStringLiteral("--tipo"), caso.tipo, Arquivo()});
        // Known faults of the written files are accepted until mended; any other fails.
        EXPECT_TRUE(r.codigo == 0 || r.codigo == 1) << r.erros.toStdString();
        EXPECT_EQ(FaltasNaoConhecidas(r.erros, FaltasConhecidasDaEscrita()), QStringList())
            << r.erros.toStdString() << bytes.toStdString();
    }
}

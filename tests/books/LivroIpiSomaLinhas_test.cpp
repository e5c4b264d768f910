// The IPI book's lines add up: on every printed line the base, "Isentas/Não Trib." and "Outras"
// make the line's accounting value, each CFOP under one IPI code here. Only an entry under 00
// shows a credit and an exit that charges IPI a debit; the value of an exempt or untaxed
// operation goes to "Isentas/Não Trib.", that of other codes (and a taxed line's IPI) to "Outras".

#include <QRegularExpression>

#include "TesteJanelaEsquema.h"
#include "TesteResumoImpostos.h"
#include "U_ClientDataSet.h"
#include "U_DM_Dados.h"
#include "U_Field.h"
#include "U_ImpressaoLivros.h"

using namespace TesteResumoImpostos;

namespace {

const QString kEsquema = QStringLiteral("teste_livro_ipi_linhas");

class LivroIpiSomaLinhas : public TesteJanelaEsquema {
  protected:
    static void SetUpTestSuite() {
        auto c = ConexaoRes(kEsquema);
        // May: entries (kind 2) and exits (kind 3), one item each, a CFOP per IPI code.
        const struct {
            int Doc;
            const char* Tipo;
            const char* Cfop;
            const char* Cst;
            double Valor, Base, Ipi;
        } itens[] = {
            {20, "2", "2101", "00", 1000, 1000, 100}, {21, "2", "2102", "49", 300, 300, 51},
            {22, "2", "2949", "02", 80, 0, 0},        {23, "3", "6101", "50", 500, 500, 50},
            {24, "3", "5102", "53", 200, 0, 0},       {25, "3", "5949", "99", 150, 0, 0}};
        QString s;
        for (const auto& i : itens) {
            const double total = i.Valor + i.Ipi;
            s += DocumentoRes(i.Doc, QLatin1String(i.Tipo), QStringLiteral("00"), 700 + i.Doc,
                              QStringLiteral("2024-05-10"), QStringLiteral("2024-05-10"), total);
            s += ItemRes(i.Doc, QLatin1String(i.Tipo), 1,
                         QStringLiteral("vlr_item, cod_fcfop, cod_fcst_ipi, vlr_base_calc_ipi, "
                                        "vlr_ipi"),
                         QStringLiteral("%1, %2, '%3', %4, %5")
                             .arg(i.Valor)
                             .arg(QLatin1String(i.Cfop), QLatin1String(i.Cst))
                             .arg(i.Base)
                             .arg(i.Ipi));
        }
        BancoEsquemaTeste::Executar(*c, s);
    }
    void SetUp() override { Abrir(kEsquema); }
};

TEST_F(LivroIpiSomaLinhas, BaseIsentasEOutrasFazemOValorDaLinha) {
    TClientDataSet apuracao;
    for (const char* c :
         {"VLR_DEB_IPI", "VLR_OD_IPI", "VLR_TOT_DEB_IPI", "VLR_CRED_IPI", "VLR_OC_IPI",
          "VLR_TOT_CRED_IPI", "VLR_SD_ANT_IPI", "VLR_SD_IPI", "VLR_SC_IPI"})
        apuracao.FieldDefs().Add(QLatin1String(c), ftFloat);
    apuracao.CreateDataSet();
    QString livro;
    QObject dono;
    ImprimirLivroApuracaoIPI(
        &dono, QStringLiteral("05"), QStringLiteral("2024"), kEstabRes, &apuracao,
        DM_Dados->ConexaoServidor(),
        [&livro](const TRelatorioPreparado& r, const QString&) { livro = Texto(r); });
    ASSERT_FALSE(livro.isEmpty());

    // Each printed CFOP line: value, base, tax, "Isentas/Não Trib.", "Outras".
    const QRegularExpression linha(QStringLiteral(
        "\\n(\\d{4})\\n[^\\n]*\\n([\\d.,]+)\\n([\\d.,]+)\\n([\\d.,]+)\\n([\\d.,]+)\\n([\\d.,]+)"));
    const auto centavos = [](QString v) {
        v.remove(QLatin1Char('.')).remove(QLatin1Char(','));
        return v.toLongLong();
    };
    QStringList lidas;
    for (auto m = linha.globalMatch(livro); m.hasNext();) {
        const auto r = m.next();
        lidas << QStringList{r.captured(1), r.captured(2), r.captured(3),
                             r.captured(4), r.captured(5), r.captured(6)}
                     .join(QLatin1Char('|'));
        EXPECT_EQ(centavos(r.captured(2)),
                  centavos(r.captured(3)) + centavos(r.captured(5)) + centavos(r.captured(6)))
            << lidas.last().toStdString();
    }
    EXPECT_EQ(lidas, (QStringList{// 00: credit of 100.00, the IPI under "Outras".
                                  QStringLiteral("2101|1.100,00|1.000,00|100,00|0,00|100,00"),
                                  // 49: no credit, the whole value under "Outras".
                                  QStringLiteral("2102|351,00|0,00|0,00|0,00|351,00"),
                                  QStringLiteral("2949|80,00|0,00|0,00|80,00|0,00"),
                                  QStringLiteral("5102|200,00|0,00|0,00|200,00|0,00"),
                                  QStringLiteral("5949|150,00|0,00|0,00|0,00|150,00"),
                                  QStringLiteral("6101|550,00|500,00|50,00|0,00|50,00")}))
        << livro.toStdString();
}

}  // namespace

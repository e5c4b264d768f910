// Every code the written files use is declared once in block 0: in EFD ICMS/IPI the item of an
// own NF-e (which has no C170) named by an E113, the item of a C197, the positions of an
// inventory (one without quantity, one held by a third party) and the items of a merged block
// K; in EFD Contribuições under each establishment's 0140 the participants its own documents
// name, and only those. efd_verificar finds nothing on the files, and finds a planted item
// code without its 0200 at its line.

#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QSet>

#include "PastaTemporaria.h"
#include "TesteEscritaEfd.h"
#include "U_ApuraEFDFiscal.h"
#include "U_MergeSPEDBLOCOK.h"

namespace {

const QString kCdContrib = QStringLiteral("73444444000191");
const QString kCdFilial = QStringLiteral("73444444000272");
const QString kCdCliente = QStringLiteral("33333333000191");
// Named only by the documents behind an ICMS adjustment (E113).
const QString kCdAjuste = QStringLiteral("66666666000191");
// The owner of goods the head office holds (H010).
const QString kCdDono = QStringLiteral("77777777000191");
// The branch's own customer.
const QString kCdDaFilial = QStringLiteral("55555555000191");

// The month of the shared service company, plus: an own NF-e of item NFE1 (no C170 in EFD
// ICMS/IPI) named by the documents of adjustment SP000003; a document adjustment (C197) of item
// AJ1; an inventory on 29/02/2024 of M01, of INV0 without quantity (in kilograms) and of INV3
// held for a third party; a service the branch renders to a customer of its own.
QString FixtureCodigos() {
    return EscritaEfdTeste::Servicos(kCdContrib, kCdFilial) +
           QStringLiteral(
               "INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
               "nom_participante, cod_fpais, cnpj_licenca) VALUES ('%1', '%2', 'Ajuste', 1058, "
               "'%1'), ('%1', '%3', 'Dono', 1058, '%1'), ('%1', '%4', 'Da filial', 1058, '%1');"
               "INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, "
               "cnpj_licenca) VALUES ('%1', 'KG', 'Quilo', '%1');"
               "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
               "und_produto, cod_ftipo_ativ_item, cod_fncm, cnpj_licenca) VALUES ('%1', 'NFE1', "
               "'Vendido', 'UN', 0, '12340000', '%1'), ('%1', 'AJ1', 'Ajustado', 'UN', 0, "
               "'12340000', '%1'), ('%1', 'INV0', 'Sem estoque', 'KG', 0, '12340000', '%1'), "
               "('%1', 'INV3', 'De terceiro', 'UN', 0, '12340000', '%1');"
               // The own NF-e: its item reaches no C170 of the ICMS/IPI file.
               "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, flg_emitente, cod_fmodelo, cod_fsituacao, num_docto_fiscal, "
               "dta_docto_fiscal, dta_ent_sai_exec_serv, vlr_docto_fiscal, "
               "flg_docto_extemporaneo, cnpj_licenca) VALUES ('%1', '%1', 90, '3', '%2', "
               "'LEDRAVON01', 202403, '0', '55', '00', 90, '2024-03-14', '2024-03-14', 50, 'N', "
               "'%1');"
               "INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, "
               "cod_fcfop, qtd_item, vlr_item, cnpj_licenca) VALUES ('%1', '%1', 90, '3', '%2', "
               "'LEDRAVON01', 202403, 1, 'NFE1', 0, 5102, 1, 50, '%1');"
               "INSERT INTO tab_ajuste_icms (cod_fcontribuinte, cod_ajuste_icms, dta_vigencia, "
               "des_ajuste_icms, flg_icms_st, cnpj_licenca) VALUES ('%1', 'SP000003', "
               "'2020-01-01', 'Outro debito', 'N', '%1');"
               "INSERT INTO tab_mov_ajuste_icms (cod_fcontribuinte, cod_festabelecimento, "
               "dta_ajuste, cod_ajuste_icms, vlr_ajuste, cnpj_licenca) VALUES ('%1', '%1', "
               "'2024-03-15', 'SP000003', 5, '%1');"
               "INSERT INTO tab_complemento_ajuste_icms (cod_fcontribuinte, "
               "cod_festabelecimento, cod_fparticipante, cod_fproduto, cod_ftipo_ativ_item, "
               "cod_ajuste_icms, num_docto_fiscal, dta_ajuste, dta_docto_fiscal, cod_fmodelo, "
               "num_serie, vlr_ajuste, cnpj_licenca) VALUES ('%1', '%1', '%2', 'NFE1', 0, "
               "'SP000003', '90', '2024-03-15', '2024-03-14', '55', '1', 5, '%1');"
               // An adjustment of the goods entry 4 naming an item of its own.
               "INSERT INTO tab_fdocto_fiscal_aj_icms (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, cod_fproduto, cod_ftipo_ativ_item, cod_ajuste_icms, alq_icms, "
               "cod_observacao_fiscal, cnpj_licenca) VALUES ('%1', '%1', 4, '2', '%5', "
               "'LEDRAVON01', 202403, 'AJ1', 0, 'SP010001', 0, '1', '%1');"
               "INSERT INTO tab_finventario (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fproduto, cod_ftipo_ativ_item, dt_inv, mot_inv, und_inv, qtd_und_inv, "
               "qtd_inv, vl_und, vl_item, ind_prop, cod_fparticipante, cod_cta, cnpj_licenca) "
               "VALUES ('%1', '%1', 'M01', 0, '2024-02-29', '01', 'UN', 1, 5, 2, 10, '0', null, "
               "'CTA', '%1'), ('%1', '%1', 'INV0', 0, '2024-02-29', '01', 'KG', 1, 0, 0, 0, '0', "
               "null, 'CTA', '%1'), ('%1', '%1', 'INV3', 0, '2024-02-29', '01', 'UN', 1, 2, 3, "
               "6, '1', '%3', 'CTA', '%1');")
               .arg(kCdContrib, kCdAjuste, kCdDono, kCdDaFilial, kCdCliente) +
           EscritaEfdTeste::Docto(kCdContrib, kCdFilial, 5, QStringLiteral("1"), kCdDaFilial,
                                  QStringLiteral("2024-03-09"), QStringLiteral("2024-03-09"),
                                  QStringLiteral("S01"), 9, {QStringLiteral("'03'")}) +
           EscritaEfdTeste::LeiauteOficial(kCdContrib);
}

// The codes block 0 declares, by establishment (its 0140 CNPJ; "" before any) and register,
// each with the times it is declared.
using TDeclarados = QHash<QString, QHash<QString, QHash<QString, int>>>;

TDeclarados DeclaradosNoBloco0(const QStringList& linhas) {
    TDeclarados d;
    QString estab;
    for (const QString& l : linhas) {
        const QString reg = l.section(QLatin1Char('|'), 1, 1);
        if (reg == QLatin1String("0140"))
            estab = l.section(QLatin1Char('|'), 4, 4);
        else if (reg == QLatin1String("0150") || reg == QLatin1String("0190") ||
                 reg == QLatin1String("0200") || reg == QLatin1String("0450") ||
                 reg == QLatin1String("0460"))
            ++d[estab][reg][l.section(QLatin1Char('|'), 2, 2)];
    }
    return d;
}

// The codes of one register, sorted, with those declared more than once marked "×N".
QStringList CodigosDe(const TDeclarados& d, const QString& estab, const QString& reg) {
    QStringList codigos;
    const QHash<QString, int> vezes = d.value(estab).value(reg);
    for (auto it = vezes.cbegin(); it != vezes.cend(); ++it)
        codigos << (it.value() == 1 ? it.key() : it.key() + QStringLiteral("×%1").arg(it.value()));
    codigos.sort();
    return codigos;
}

QStringList LinhasDoArquivo(const QString& caminho) {
    QStringList linhas = QString::fromLatin1(EscritaEfdTeste::LerArquivo(caminho))
                             .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& l : linhas)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    return linhas;
}

void GravarLinhas(const QString& caminho, const QStringList& linhas) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(linhas.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
}

class EfdCodigosDeclarados : public TesteEscritaEfd {
  protected:
    static void SetUpTestSuite() { EscritaEfdTeste::Executar(FixtureCodigos()); }

    void SetUp() override {
        Entrar(kCdContrib);
        ProgramaBanco::GravarIni(programa_->Pasta().Caminho(), QStringLiteral("efd_gerar.ini"));
    }

    QString Caminho(const QString& nome) const { return pasta_.Caminho() + nome; }

    // Writes the file of kind `tipo` with efd_gerar at `nome`; its lines.
    QStringList Gerar(const QString& tipo, const QString& nome) {
        QStringList argumentos{QStringLiteral("--tipo"),         tipo,
                               QStringLiteral("--inicio"),       QStringLiteral("01/03/2024"),
                               QStringLiteral("--fim"),          QStringLiteral("31/03/2024"),
                               QStringLiteral("--contribuinte"), kCdContrib,
                               QStringLiteral("--contabilista"), QStringLiteral("12345678901"),
                               QStringLiteral("--licenca"),      kCdContrib,
                               QStringLiteral("--saida"),        Caminho(nome)};
        if (tipo == QLatin1String("II"))
            EscritaEfdTeste::Executar(EscritaEfdTeste::ObrigacoesDoMes(
                kCdContrib, QDate(2024, 3, 1), QDate(2024, 3, 31)));
        if (tipo == QLatin1String("II"))
            argumentos << QStringLiteral("--estabelecimento") << kCdContrib
                       << QStringLiteral("--perfil") << QStringLiteral("A")
                       << QStringLiteral("--data-inventario") << QStringLiteral("29/02/2024")
                       << QStringLiteral("--motivo-inventario") << QStringLiteral("01");
        const TResultadoFerramenta r = RodarFerramenta("EFD_GERAR", argumentos);
        EXPECT_EQ(r.codigo, 0) << r.erros.toStdString();
        return LinhasDoArquivo(Caminho(nome));
    }

    // efd_verificar's findings on the file, but those known of the writers.
    QStringList Faltas(const QString& tipo, const QString& nome) {
        const TResultadoFerramenta r =
            RodarFerramenta("EFD_VERIFICAR", {QStringLiteral("--tipo"), tipo, Caminho(nome)});
        EXPECT_TRUE(r.codigo == 0 || r.codigo == 1) << r.erros.toStdString();
        return FaltasNaoConhecidas(r.erros, FaltasConhecidasDaEscrita());
    }

    PastaTemporaria pasta_;
};

}  // namespace

TEST_F(EfdCodigosDeclarados, IcmsIpiDeclaraCadaCodigoUsado) {
    {
        TApuraEFDFiscal apuracao(kCdContrib, kCdContrib, QDate(2024, 3, 1), QDate(2024, 3, 31), c_);
        apuracao.Processar();
    }
    const QStringList linhas = Gerar(QStringLiteral("II"), QStringLiteral("ii.txt"));
    for (const char* uso : {"|E113|", "|C197|", "|H010|"})
        EXPECT_TRUE(std::any_of(linhas.cbegin(), linhas.cend(), [uso](const QString& l) {
            return l.startsWith(QLatin1String(uso));
        })) << uso;
    const TDeclarados d = DeclaradosNoBloco0(linhas);
    // The items of the E113, the C197, the inventory and the goods entry, each once.
    EXPECT_EQ(
        CodigosDe(d, QString(), QStringLiteral("0200")),
        (QStringList{QStringLiteral("00AJ1"), QStringLiteral("00INV0"), QStringLiteral("00INV3"),
                     QStringLiteral("00M01"), QStringLiteral("00NFE1")}));
    EXPECT_EQ(CodigosDe(d, QString(), QStringLiteral("0190")),
              (QStringList{QStringLiteral("KG"), QStringLiteral("UN")}));
    const QStringList participantes = CodigosDe(d, QString(), QStringLiteral("0150"));
    EXPECT_TRUE(participantes.contains(kCdAjuste)) << participantes.join(u' ').toStdString();
    EXPECT_TRUE(participantes.contains(kCdDono)) << participantes.join(u' ').toStdString();
    EXPECT_FALSE(participantes.contains(kCdDaFilial)) << participantes.join(u' ').toStdString();
    EXPECT_EQ(Faltas(QStringLiteral("II"), QStringLiteral("ii.txt")), QStringList());

    // A block K merged in: its item new to the file declared once, the one the file has not
    // again.
    QString m01;
    for (const QString& l : linhas)
        if (l.startsWith(QLatin1String("|0200|00M01|")))
            m01 = l;
    ASSERT_FALSE(m01.isEmpty());
    GravarLinhas(
        Caminho(QStringLiteral("k.txt")),
        {linhas.first(), QStringLiteral("|0001|0|"), QStringLiteral("|0190|UN|Unidade|"), m01,
         QString(m01).replace(QStringLiteral("|00M01|Mercadoria|"), QStringLiteral("|K1|Insumo|")),
         QStringLiteral("|0990|5|"), QStringLiteral("|K001|0|"),
         QStringLiteral("|K100|01032024|31032024|"),
         QStringLiteral("|K200|31032024|00M01|1,000|0||"),
         QStringLiteral("|K200|31032024|K1|2,000|0||"), QStringLiteral("|K990|5|"),
         QStringLiteral("|9999|12|")});
    TMergeSPEDBLOCOK merge(nullptr);
    merge.SetNomeArquivoSPED(Caminho(QStringLiteral("ii.txt")));
    merge.SetNomeArquivoBlocoK(Caminho(QStringLiteral("k.txt")));
    merge.SetNomeNovoArquivoSPED(Caminho(QStringLiteral("comk.txt")));
    merge.Processar();
    ASSERT_TRUE(merge.StatusProcessamento().startsWith(QStringLiteral("99")))
        << merge.StatusProcessamento().toStdString();
    const QStringList comK = LinhasDoArquivo(Caminho(QStringLiteral("comk.txt")));
    EXPECT_EQ(
        CodigosDe(DeclaradosNoBloco0(comK), QString(), QStringLiteral("0200")),
        (QStringList{QStringLiteral("00AJ1"), QStringLiteral("00INV0"), QStringLiteral("00INV3"),
                     QStringLiteral("00M01"), QStringLiteral("00NFE1"), QStringLiteral("K1")}));
    EXPECT_EQ(Faltas(QStringLiteral("II"), QStringLiteral("comk.txt")), QStringList());

    // The E113's item replaced by one no 0200 declares: found at its line.
    QStringList plantado = linhas;
    int linha = 0;
    for (qsizetype i = 0; i < plantado.size() && linha == 0; ++i)
        if (plantado[i].startsWith(QLatin1String("|E113|"))) {
            plantado[i].replace(QStringLiteral("|00NFE1|"), QStringLiteral("|00XX99|"));
            linha = int(i + 1);
        }
    GravarLinhas(Caminho(QStringLiteral("plantado.txt")), plantado);
    EXPECT_EQ(Faltas(QStringLiteral("II"), QStringLiteral("plantado.txt")),
              QStringList{QStringLiteral("linha %1: registro E113: COD_ITEM \"00XX99\" não "
                                         "declarado em registro 0200 do bloco 0")
                              .arg(linha)});
}

TEST_F(EfdCodigosDeclarados, ContribuicoesPorEstabelecimento) {
    const QStringList linhas = Gerar(QStringLiteral("PC"), QStringLiteral("pc.txt"));
    const TDeclarados d = DeclaradosNoBloco0(linhas);
    // The head office: the customer and the foreign supplier of its services and the customer
    // of its own NF-e; the branch: the customer and its own customer.
    EXPECT_EQ(
        CodigosDe(d, kCdContrib, QStringLiteral("0150")).join(u' ').toStdString(),
        QStringList({kCdCliente, kCdAjuste, QStringLiteral("EX0001")}).join(u' ').toStdString());
    EXPECT_EQ(CodigosDe(d, kCdFilial, QStringLiteral("0150")).join(u' ').toStdString(),
              QStringList({kCdCliente, kCdDaFilial}).join(u' ').toStdString());
    EXPECT_EQ(CodigosDe(d, kCdFilial, QStringLiteral("0200")).join(u' ').toStdString(), "09S01");
    EXPECT_EQ(Faltas(QStringLiteral("PC"), QStringLiteral("pc.txt")), QStringList());
}

// Manual ICMS adjustments counted by their code alone: an entry whose code row is gone still
// counts in the ledger and its E111, a code row in use cannot be deleted (the refusal names the
// entries), the code's third character gives the tax whatever the row marks (a row that
// contradicts its code is refused when kept through the register), and a DIFAL/FCP code goes
// into no E111 and is named in the request's closing message.

#include <gtest/gtest.h>

#include <QFile>

#include "PastaTemporaria.h"
#include "TesteEscritaEfd.h"
#include "U_ApuraEFDFiscal.h"
#include "U_ConexaoServidor.h"
#include "U_FilaArquivoSped.h"
#include "U_GeradorArquivoSpedEscrita.h"
#include "U_TipoAjusteICMS.h"
#include "U_VorstalException.h"

namespace AjusteSemCodigoTeste {

const QString kScContrib = QStringLiteral("76111111000101");
const QString kScFilial = QStringLiteral("76111111000292");

// The service company of Servicos, completed as the official layout asks, with in March 2024
// the manual adjustments: SP000001 10,00 (other debits; its one code row), SP020099 7,00 (other
// credits, whose code row was deleted before this change could refuse it), SP220001 5,00
// (DIFAL/FCP), RS110001 1,00 (ICMS-ST of RS, credit reversal; its row marked own ICMS) and
// SP000002 2,00, whose code has two validities.
QString Mes() {
    return EscritaEfdTeste::Servicos(kScContrib, kScFilial) +
           QStringLiteral(
               "INSERT INTO tab_ajuste_icms (cod_fcontribuinte, cod_ajuste_icms, dta_vigencia, "
               "des_ajuste_icms, flg_tipo_ajuste, flg_icms_st, cnpj_licenca) VALUES "
               "('%1', 'SP000001', '2020-01-01', 'Outros debitos', 'D', 'N', '%1'), "
               "('%1', 'SP220001', '2020-01-01', 'Difal', 'D', 'N', '%1'), "
               "('%1', 'RS110001', '2020-01-01', 'Estorno ST', 'D', 'N', '%1'), "
               "('%1', 'SP000002', '2020-01-01', 'Antigo', 'D', 'N', '%1'), "
               "('%1', 'SP000002', '2024-01-01', 'Novo', 'D', 'N', '%1');"
               "INSERT INTO tab_mov_ajuste_icms (cod_fcontribuinte, cod_festabelecimento, "
               "dta_ajuste, cod_ajuste_icms, vlr_ajuste, cnpj_licenca) VALUES "
               "('%1', '%1', '2024-03-05', 'SP000001', 10, '%1'), "
               "('%1', '%1', '2024-03-06', 'SP020099', 7, '%1'), "
               "('%1', '%1', '2024-03-07', 'SP220001', 5, '%1'), "
               "('%1', '%1', '2024-03-08', 'RS110001', 1, '%1'), "
               "('%1', '%1', '2024-03-09', 'SP000002', 2, '%1');")
               .arg(kScContrib) +
           EscritaEfdTeste::LeiauteOficial(kScContrib);
}

class AjusteSemCodigoCadastrado : public TesteEscritaEfd {
  protected:
    static void SetUpTestSuite() { EscritaEfdTeste::Executar(Mes()); }

    void SetUp() override { Entrar(kScContrib); }

    // A code row of the taxpayer as the register keeps it.
    TNegocioPtr<TTipoAjusteICMS> Codigo(const QString& codigo, const QDate& vigencia,
                                        const QString& st) {
        auto o = TClasseNegocio::Novo<TTipoAjusteICMS>(c_);
        o->Setcnpj_licenca(kScContrib);
        o->cod_fcontribuinte = kScContrib;
        o->cod_ajuste_icms = codigo;
        o->dta_vigencia = TDateTime::FromQDate(vigencia);
        o->des_ajuste_icms = QStringLiteral("Teste");
        o->flg_uf = codigo.left(2);
        o->flg_apuracao = codigo.mid(2, 1);
        o->flg_utilizacao = codigo.mid(3, 1);
        o->flg_sequencial = codigo.right(4);
        o->flg_tipo_ajuste = QStringLiteral("D");
        o->flg_icms_st = st;
        return o;
    }

    PastaTemporaria pasta_;
};

using EscritaEfdTeste::Registros;

TEST_F(AjusteSemCodigoCadastrado, ContadoPeloCodigoEDifalNomeadoNoPedido) {
    {
        TApuraEFDFiscal apuracao(kScContrib, kScContrib, QDate(2024, 3, 1), QDate(2024, 3, 31), c_);
        apuracao.Processar();
    }
    const QString periodo = QStringLiteral(
                                " where cod_fcontribuinte = '%1' and cod_festabelecimento = '%1' "
                                "and dta_ini_escrita = '2024-03-01'")
                                .arg(kScContrib);
    // Other debits 12,00, other credits the 7,00 of the code without a row: 5,00 to collect
    // (12,00 with it lost); the DIFAL code in neither.
    EXPECT_EQ(Linha(QStringLiteral("select vlr_tot_aj_debitos, vlr_tot_aj_creditos, "
                                   "vlr_icms_recolher from tab_ficms_apur") +
                    periodo)
                  .toStdString(),
              "12|7|5");
    // RS110001 in the ST ledger of RS, its row's mark notwithstanding.
    EXPECT_EQ(Linha(QStringLiteral("select cod_fuf, vlr_out_deb_st, vlr_icms_recol_st from "
                                   "tab_ficms_st_apur") +
                    periodo + QStringLiteral(" and cod_fuf = 'RS'"))
                  .toStdString(),
              "RS|1|1");

    // The file as the request writes it: E111 of the own codes, the one without a row
    // included; E220 of RS110001 under E210 of RS; no SP220001, which the closing message names.
    const QString arquivo = pasta_.Caminho() + QStringLiteral("efd.txt");
    TEntradaGeradorSped e;
    e.TipoArquivo = QStringLiteral("II");
    e.DataInicial = QDate(2024, 3, 1);
    e.DataFinal = QDate(2024, 3, 31);
    e.Contribuinte = kScContrib;
    e.Estabelecimento = kScContrib;
    e.Contabilista = QStringLiteral("12345678901");
    e.Versao = QStringLiteral("018");
    e.TipoEscrituracao = QStringLiteral("0");
    e.Perfil = QStringLiteral("A");
    e.GeraECF = false;
    e.CnpjLicenca = kScContrib;
    TGeradorArquivoSpedEscrita gerador;
    // Without the obligations of the amounts to pay, the request names them with their period
    // and amount, and does not end "com sucesso".
    gerador.Gerar(e, c_, arquivo, nullptr, nullptr);
    EXPECT_EQ(TFilaArquivoSped::TextoSucesso(gerador.DadosAusentes(), gerador.ForaDoArquivo(),
                                             gerador.Pendencias())
                  .toStdString(),
              "Arquivo gerado com pendências: ICMS de 03/2024 a recolher, 5,00, sem obrigação a "
              "recolher cadastrada (registro E116); ICMS-ST de RS de 03/2024 a recolher, 1,00, "
              "sem obrigação a recolher cadastrada (registro E250). Deixados fora do arquivo: "
              "ajuste da apuração SP220001 de 5,00 (DIFAL/FCP, cujo registro E300 o sistema não "
              "gera).");
    // Registered, they are written.
    EscritaEfdTeste::Executar(
        EscritaEfdTeste::ObrigacoesDoMes(kScContrib, QDate(2024, 3, 1), QDate(2024, 3, 31)));
    gerador.Gerar(e, c_, arquivo, nullptr, nullptr);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'));
    const std::string texto = linhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Registros(linhas, QStringLiteral("E111")).join(QLatin1Char(' ')).toStdString(),
              "|E111|SP000001|Outros debitos|10,00| |E111|SP000002|Novo|2,00| "
              "|E111|SP020099||7,00|")
        << texto;
    EXPECT_EQ(Registros(linhas, QStringLiteral("E200")).join(QLatin1Char(' ')).toStdString(),
              "|E200|RJ|01032024|31032024| |E200|RS|01032024|31032024|")
        << texto;
    EXPECT_EQ(Registros(linhas, QStringLiteral("E116")).size(), 1) << texto;
    EXPECT_EQ(Registros(linhas, QStringLiteral("E250")).size(), 1) << texto;
    EXPECT_EQ(Registros(linhas, QStringLiteral("E220")).join(QLatin1Char(' ')).toStdString(),
              "|E220|RS110001|Estorno ST|1,00|")
        << texto;
    EXPECT_EQ(TFilaArquivoSped::TextoSucesso(gerador.DadosAusentes(), gerador.ForaDoArquivo(),
                                             gerador.Pendencias())
                  .toStdString(),
              "Arquivo gerado com sucesso. Deixados fora do arquivo: ajuste da apuração "
              "SP220001 de 5,00 (DIFAL/FCP, cujo registro E300 o sistema não gera).");
    const TResultadoFerramenta v =
        RodarFerramenta("EFD_VERIFICAR", {QStringLiteral("--tipo"), QStringLiteral("II"), arquivo});
    EXPECT_EQ(v.codigo, 0) << v.saida.toStdString() << v.erros.toStdString();
}

TEST_F(AjusteSemCodigoCadastrado, CodigoEmUsoNaoSeExclui) {
    // The only row of a code in use: refused, naming the entry; nothing deleted.
    try {
        Codigo(QStringLiteral("SP000001"), QDate(2020, 1, 1), QStringLiteral("N"))->Excluir();
        ADD_FAILURE() << "excluído";
    } catch (const EVorstalException& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()).toStdString(),
                  QStringLiteral("O tipo de ajuste SP000001 não pode ser excluído: está em uso "
                                 "por 1 lançamento(s): lançamento de 05/03/2024 do "
                                 "estabelecimento %1 (10,00).")
                      .arg(kScContrib)
                      .toStdString());
    }
    EXPECT_EQ(Linha(QStringLiteral("select count(*) from tab_ajuste_icms where "
                                   "cod_ajuste_icms = 'SP000001' and cod_fcontribuinte = '%1'")
                        .arg(kScContrib))
                  .toStdString(),
              "1");
    // One of two validities goes: the entry keeps the other.
    Codigo(QStringLiteral("SP000002"), QDate(2020, 1, 1), QStringLiteral("N"))->Excluir();
    EXPECT_EQ(Linha(QStringLiteral("select string_agg(to_char(dta_vigencia, 'YYYY'), ' ') from "
                                   "tab_ajuste_icms where cod_ajuste_icms = 'SP000002' and "
                                   "cod_fcontribuinte = '%1'")
                        .arg(kScContrib))
                  .toStdString(),
              "2024");
}

TEST_F(AjusteSemCodigoCadastrado, MarcaDeStContraOCodigoRecusada) {
    const struct {
        const char* codigo;
        const char* st;
        bool aceito;
    } casos[] = {
        {"SP110007", "N", false},  {"SP010007", "S", false},  {"SP110008", "S", true},
        {"SP010008", "N", true},   {"SP220007", "N", true},   {"SP51000007", "N", false},
        {"SP51000008", "S", true}, {"SP10000008", "N", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        auto o = Codigo(QLatin1String(c.codigo), QDate(2024, 1, 1), QLatin1String(c.st));
        if (c.aceito) {
            EXPECT_NO_THROW(o->Incluir());
            continue;
        }
        try {
            o->Incluir();
            ADD_FAILURE() << "incluído";
        } catch (const EVorstalException& e) {
            // The register's validation message, with the reason as its detail.
            EXPECT_TRUE(
                (e.Message + e.Message2).contains(QStringLiteral("Corrija a marcação de ICMS ST")))
                << (e.Message + QLatin1Char('|') + e.Message2).toStdString();
        }
        EXPECT_EQ(Linha(QStringLiteral("select count(*) from tab_ajuste_icms where "
                                       "cod_ajuste_icms = '%1'")
                            .arg(QLatin1String(c.codigo)))
                      .toStdString(),
                  "0");
    }
}

}  // namespace AjusteSemCodigoTeste

// Cost of applying a saved filter: a register window over 100,000 rows applies a stored filter
// with one "contenha" criterion (through its filter combo), against the window's own list query
// with the equivalent WHERE opened into a client dataset alone, in the same run. Runs on a
// private cluster of its own in the temporary folder, headless.
//
//   saved_filter [N]   (default 100000; exit code 1 when the filter takes over 3x)
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

#include "U_Aplicacao.h"
#include "U_ArquivoIni.h"
#include "U_BancoPrivado.h"
#include "U_CadastroPadrao.h"
#include "U_ClasseNegocio.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_LookupComboVorstal.h"
#include "U_VorstalException.h"

// Gets the same rows in two ways, by a plain query and by a register window with a stored filter
// selected, and compares the best times. TRegistroFiltro supplies the table name, list query and
// captions, and TF_RegistroFiltro passes it to the window as a meta-object. main prepares the
// cluster, has Configurar write the connection settings, and only then creates TDM_Dados, on whose
// connection CriarDados stores rows and filter. Licence, user, form name and filter number form
// one key that the stored rows, the login, the window's object name and the combo value must
// share.
class TRegistroFiltro : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(qint64 cod_reg MEMBER cod_reg)
    Q_PROPERTY(QString des_reg MEMBER des_reg)
    Q_PROPERTY(double vlr_reg MEMBER vlr_reg)
    Q_PROPERTY(TDate dta_reg MEMBER dta_reg)
  public:
    // Q_INVOKABLE makes the constructor reachable through QMetaObject::newInstance. The window is
    // given only the staticMetaObject of this class, so without the mark it could not create an
    // object from it that way.
    Q_INVOKABLE explicit TRegistroFiltro(TConexaoServidor* c, QObject* parent = nullptr)
        : TClasseNegocio(c, parent) {}
    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_freg_filtro"); }
    // The markers stand without quotes, so Texto has to deliver complete SQL literals. Both the
    // taxpayer and the licence must be set before the call, or the query selects for empty values.
    // main wraps this same text for the yardstick, so a change here moves both sides of the
    // comparison.
    QString SQLListaCadastro() override {
        return QStringLiteral(
                   "select r.des_reg, r.cod_reg, r.vlr_reg, r.dta_reg, r.cod_fcontribuinte "
                   "from tab_freg_filtro r where r.cod_fcontribuinte = %1 and r.cnpj_licenca = %2")
            .arg(TConexaoServidor::Texto(cod_fcontribuinte),
                 TConexaoServidor::Texto(Fcnpj_licenca));
    }
    // The name is raised to upper case first, so des_reg and DES_REG find the same caption. Names
    // not handled here go to the base class.
    QString RetornarDescCampo(const QString& NomeCampo) override {
        const QString n = NomeCampo.toUpper();
        if (n == QLatin1String("DES_REG"))
            return QStringLiteral("Descrição");
        if (n == QLatin1String("COD_REG"))
            return QStringLiteral("Código");
        if (n == QLatin1String("VLR_REG"))
            return QStringLiteral("Valor");
        if (n == QLatin1String("DTA_REG"))
            return QStringLiteral("Data");
        return TClasseNegocio::RetornarDescCampo(NomeCampo);
    }
    // The members behind the Q_PROPERTY lines, named exactly like the columns of tab_freg_filtro.
    QString cod_fcontribuinte;
    qint64 cod_reg = 0;
    QString des_reg;
    double vlr_reg = 0;
    TDate dta_reg;
};

class TF_RegistroFiltro : public TF_CadastroPadrao {
    Q_OBJECT
  public:
    using TF_CadastroPadrao::TF_CadastroPadrao;
    // The base class runs first, so the class and title set here are the last values written.
    void ConfigurarFormulario() override {
        TF_CadastroPadrao::ConfigurarFormulario();
        FClasseObjeto = &TRegistroFiltro::staticMetaObject;
        FTituloFormulario = QStringLiteral("Registros");
    }
    // Left empty because this register has no child objects to set up.
    void ParametrizarListaObjetosFilhos() override {}
};

namespace {

// SQLListaCadastro filters on this value, so the rows, the login and the yardstick object must all
// use it; a mismatch would list nothing.
const char* const kLicenca = "11222333000181";

void Configurar(const BancoPrivado::TConfig& config) {
    // Reads the existing settings first and changes a few fields of a copy, so each copy has to be
    // handed back with its setter before the file is written.
    TArquivoIni ini;
    ini.SetCaminhoArquivo(Aplicacao::Pasta());
    ini.SetNomeArquivo(Aplicacao::NomeBase() + QStringLiteral(".ini"));
    ini.LerArquivoIni();
    TParamBD p = ini.ParamBD();
    p.TipoConector = QStringLiteral("tcbdDOA");
    p.TipoLogonDataBase = QStringLiteral("ldbStringConnection");
    // libpq takes a host that begins with a slash as the directory of a Unix socket, so no TCP
    // port is involved.
    p.IPBanco = config.PastaCluster + QStringLiteral("/socket");
    p.NomeBanco = config.Banco;
    p.Usuario = config.Papel;
    ini.SetParamBD(p);
    TParamOpcoes o = ini.ParamOpcoes();
    // main rejects a run in which the window and the plain query return different row counts, so a
    // cap on the register's rows would make the benchmark fail.
    o.NumMaximoRegCad = QStringLiteral("0");
    ini.SetParamOpcoes(o);
    ini.GravarArquivoIni();
}

void CriarDados(TConexaoServidor* c, int n) {
    c->ExecutarSQL(QStringLiteral(
        "CREATE TABLE tab_freg_filtro (cod_fcontribuinte VARCHAR(14) NOT NULL, cod_reg "
        "NUMERIC(12) NOT NULL, des_reg VARCHAR(60), vlr_reg NUMERIC(15,4), dta_reg DATE, "
        "cnpj_licenca VARCHAR(14), CONSTRAINT PK_FREG_FILTRO PRIMARY KEY (cod_fcontribuinte, "
        "cod_reg))"));
    // Row i is named 'Registro i', so the filter matches the numbers that contain 99. With n =
    // 100000 that is 3,691 rows.
    c->ExecutarSQL(
        QStringLiteral("INSERT INTO tab_freg_filtro SELECT '1', i, concat('Registro ', i), "
                       "i * 1.25, date '2024-01-01' + (i % 365), '%2' "
                       "FROM generate_series(1, %1) i")
            .arg(n)
            .arg(QString::fromLatin1(kLicenca)));
    c->ExecutarSQL(QStringLiteral("ANALYZE tab_freg_filtro"));
    c->ExecutarSQL(QStringLiteral("INSERT INTO tab_usuario (cnpj_licenca, cod_usuario, "
                                  "nom_usuario, lgn_usuario, snh_usuario) VALUES "
                                  "('%1', 7, 'Bench', 'bench', 'x')")
                       .arg(QString::fromLatin1(kLicenca)));
    // Four values already quoted and separated by commas, spliced into the VALUES lists of both
    // inserts below.
    const QString chave =
        QStringLiteral("'%1', 7, 'F_RegistroFiltro', 1").arg(QString::fromLatin1(kLicenca));
    // No column list here, so the four key values and the name rely on the column order of the
    // table.
    c->ExecutarSQL(
        QStringLiteral("INSERT INTO tab_pesquisa VALUES (%1, 'Registros com 99')").arg(chave));
    c->ExecutarSQL(QStringLiteral("INSERT INTO tab_pesquisa_criterio (cnpj_licenca, cod_usuario, "
                                  "chv_pesquisa, num_pesquisa, num_criterio, flg_operador_logico, "
                                  "nom_campo, flg_operador_relacional, des_conteudo_busca_1) "
                                  "VALUES (%1, 1, '1', 'DES_REG', '09', '99')")
                       .arg(chave));
    // Committed before the window opens, so the rows are visible to any session that reads them.
    c->CommitTransaction();
}

}  // namespace

int main(int argc, char** argv) {
    // Qt picks the platform plugin while QApplication is being constructed, so this has to be set
    // earlier.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The process id keeps the folders of simultaneous runs apart.
    const QString pasta = QDir::tempPath() + QStringLiteral("/ledravon-bench-filtro-") +
                          QString::number(qint64(::getpid()));
    QDir().mkpath(pasta + QStringLiteral("/app"));
    qputenv("LEDRAVON_APP_DIR", (pasta + QStringLiteral("/app")).toLocal8Bit());
    QApplication app(argc, argv);
    // Text that is not a number becomes 0, which creates no rows. Any N below 99 matches nothing
    // either, and the run then ends with code 2.
    const int n = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    int rc = 0;
    try {
        BancoPrivado::TConfig config;
        config.PastaCluster = pasta + QStringLiteral("/cluster");
        config.Banco = QStringLiteral("bench");
        config.Papel = BancoPrivado::PapelPadrao();
        // applicationFilePath needs the application object, so the configuration is filled in
        // after app exists.
        config.PastaMigracoes = BancoPrivado::PastaMigracoesPadrao(
            QFileInfo(QCoreApplication::applicationFilePath()).absolutePath() + QLatin1Char('/'));
        config.ParaTestes = true;
        BancoPrivado::Preparar(config);
        Configurar(config);
        {
            // The inner block destroys the data module, and the connection it holds, before the
            // cluster is removed below, also when an exception leaves it.
            TDM_Dados dm;
            if (!dm.ConexaoOk)
                throw EVorstalError(QStringLiteral("Sem conexão com o banco do teste."));
            TConexaoServidor* c = dm.ConexaoServidor();
            dm.DadosLogin.chave_licenca = QString::fromLatin1(kLicenca);
            dm.DadosLogin.cod_contribuinte = QStringLiteral("1");
            dm.DadosLogin.cod_usuario = QStringLiteral("7");
            CriarDados(c, n);

            auto* f = TF_CadastroPadrao::Criar<TF_RegistroFiltro>();
            // The stored filter is keyed by this object name, so it has to equal the form name
            // written by CriarDados.
            f->setObjectName(QStringLiteral("F_RegistroFiltro"));
            f->resize(1000, 700);
            f->show();
            // Handles the events of the first display now, so they are not charged to the first
            // timed round.
            QCoreApplication::processEvents();
            // The stored filter as the combo offers it.
            f->CBL_SelecaoFiltro()->AddItemValue(
                QStringLiteral("Registros com 99"),
                QString::fromLatin1(kLicenca) + QStringLiteral(".7.F_RegistroFiltro.1"));
            // Picks the last entry of the combo, the one just added.
            f->CBL_SelecaoFiltro()->setCurrentIndex(f->CBL_SelecaoFiltro()->count() - 1);

            TRegistroFiltro obj(c);
            obj.cod_fcontribuinte = QStringLiteral("1");
            obj.Setcnpj_licenca(QString::fromLatin1(kLicenca));
            // Joined with + and not filled with arg, since arg would read the %99 in the pattern
            // as a marker. The empty escape clause turns off the escape character of LIKE.
            const QString equivalente =
                QStringLiteral("select lista_aux.* from (") + obj.SQLListaCadastro() +
                QStringLiteral(
                    ") lista_aux where UPPER(lista_aux.des_reg) like UPPER('%99%') "
                    "escape ''");

            // Larger than any real time, so the first round always replaces it.
            double lista = 1e300, filtro = 1e300;
            int linhasLista = 0, linhasFiltro = 0;
            for (int rodada = 0; rodada < 5; ++rodada) {
                {
                    TClientDataSet ds;
                    QElapsedTimer t;
                    t.start();
                    c->AbrirSQL(equivalente, ds, false, 0);
                    lista = std::min(lista, double(t.nsecsElapsed()) / 1e6);
                    linhasLista = ds.RecordCount();
                }
                {
                    // The events are processed inside the clock, so work the window leaves in the
                    // event queue counts as part of the filter.
                    QElapsedTimer t;
                    t.start();
                    f->ExecutarPesquisaPadrao();
                    QCoreApplication::processEvents();
                    filtro = std::min(filtro, double(t.nsecsElapsed()) / 1e6);
                    linhasFiltro = f->CDS_Dados()->RecordCount();
                }
            }
            // The window is released while the data module still exists.
            delete f;
            // Times are comparable only if both sides brought the same rows, and an empty result
            // would measure nothing.
            if (linhasFiltro != linhasLista || linhasLista == 0)
                throw EVorstalError(QStringLiteral("O filtro trouxe %1 linhas, a lista %2.")
                                        .arg(linhasFiltro)
                                        .arg(linhasLista));
            // Best times of 40 and 100 ms give 2.50 and exit code 0; 40 and 130 ms give 3.25 and
            // exit code 1.
            const double razao = filtro / lista;
            std::printf(
                "%d rows (%d listed): list query with the WHERE %.0f ms, saved filter %.0f ms, "
                "ratio %.2f (limit 3)\n",
                n, linhasLista, lista, filtro, razao);
            rc = razao <= 3.0 ? 0 : 1;
        }
    } catch (const EVorstalException& e) {
        std::fprintf(stderr, "%s | %s\n", e.Message.toUtf8().constData(),
                     e.Message2.toUtf8().constData());
        // Sets the code instead of returning, so the cleanup below still runs.
        rc = 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        rc = 2;
    }
    // An error during cleanup is dropped, so that rc still tells the result of the measurement.
    try {
        BancoPrivado::Remover(pasta + QStringLiteral("/cluster"));
        QDir(pasta).removeRecursively();
    } catch (const std::exception&) {
    }
    return rc;
}

#include "saved_filter.moc"

#pragma once

#include <QString>

#include "U_ClasseBasica.h"

// The records of the INI file, one per section. Every field is the text of the
// file; numbers, flags and dates are converted by whoever uses them.

// Section BD: the database connection.
struct TParamBD {
    QString TipoConector;       // TIPOCONECTOR: "tcbdDOA", "tcbdDBX" or "tcbdODAC"
    QString TipoLogonDataBase;  // TIPOLOGONDATABASE: "ldbTNSNames" or "ldbStringConnection"
    QString TipoBanco;          // TIPOBD: "bdPostgreSQL", "bdOracle" or "bdMSSQL"
    QString IPBanco;            // IPBANCO
    QString NomeBanco;          // NOMEBANCO
    QString Usuario;            // USUARIO
    QString Porta;              // PORTA
    QString Senha;              // SENHA (scrambled in the file)
};

// Section OPCOES.
struct TParamOpcoes {
    QString NumMaximoRegCad;  // NUM_MAX_REG_CAD: rows a register window lists, 0 for all
    QString Debugar;          // DEBUGAR: "1" or "0"
};

// Section PROXY.
struct TParamProxy {
    QString Host;           // HOST
    QString Porta;          // PORTA
    QString Usuario;        // USUARIO
    QString Senha;          // SENHA (scrambled)
    QString Usuario_Proxy;  // USUARIO_PROXY
    QString Senha_Proxy;    // SENHA_PROXY (scrambled; an old clear value still reads)
};

// Section FASTCOMMERCE.
struct TParamFastCommerce {
    QString NomeLoja;  // NOMELOJA
    QString Id_Loja;   // IDLOJA
    QString URL;       // URL
    QString Usuario;   // USUARIO
    QString Senha;     // SENHA (scrambled)
};

// Section CIASHOP.
struct TParamCIASHop {
    QString URL;            // URL
    QString Id_Loja;        // IDLOJA
    QString Lj_Associacao;  // LJASSOCIACAO
    QString Lj_Codigo;      // LJCODIGO
    QString Porta;          // PORTA
    QString Senha;          // SENHA (scrambled)
};

// Section WSNFE: the NF-e query web service.
struct TParamWSNFE {
    QString UrlConsulta;                  // URLCONSULTA
    QString UrlDownload;                  // URLDOWNLOAD
    QString Usuario;                      // USUARIO
    QString Senha;                        // SENHA (scrambled)
    QString TempoEntreProcessos;          // TEMPOENTREPROCESSOS
    QString NumeroTentativas;             // NUMEROTENTATIVAS
    QString TempoEsperaLimiteTentativa;   // TEMPOLIMITETENTATIVA
    QString PastaDestinoXMLNfe;           // PASTADESTINOXMLNFE
    QString PastaSchemas;                 // PASTASCHEMAS
    QString VisualizarFormCampanha;       // VISUALIZARFORMCAMPANHA
    QString FazerDownloadXML;             // FAZERDOWNLOADXML
    QString DiasConsulta;                 // DIASCONSULTA
    QString LinkConsultaNFe;              // LINKCONSULTANFE
    QString ManifestaCienciaXML;          // MANIFESTACIENCIAXML
    QString NfeCodEstabelecimento;        // NFECODESTABELECIMENTO
    QString NfeSemManifesto;              // NFESEMMANIFESTO
    QString NfeManifestada;               // NFEMANIFESTADA
    QString NfeManifestoDownload;         // NFEMANIFESTODOWNLOAD
    QString NfeAguardandoManifesto;       // NFEAGUARDANDOMANIFESTO
    QString NfeRecusada;                  // NFERECUSADA
    QString NfeManifestoConfirmado;       // NFEMANIFESTOCONFIRMADO
    QString NfeManifestoCiente;           // NFEMANIFESTOCIENTE
    QString NfeManifestoDesconhecimento;  // NFEMANIFESTODESCONHECIMENTO
    QString NfeManifestoNaoRealizada;     // NFEMANIFESTONAOREALIZADO
};

// Section FILTROPERIODOAUTO: the last automatic period filter.
struct TParamFiltroPeriodoAuto {
    QString MesPesquisa;  // MESPESQUISA
    QString AnoPesquisa;  // ANOPESQUISA
};

// Section PARAMETROPADRAO.
struct TParametroPadrao {
    QString Cod_FEstabelecimento;  // COD_FESTABELECIMENTO
};

// Section APPUPDATE.
struct TParamUpdateVersao {
    QString TempoEntreProcessos;  // TEMPOENTREPROCESSOS
};

// Section IMPORTACAOXML.
struct TParamImportacaoXML {
    QString path;        // PATH
    QString DataPadrao;  // DATAPADRAO
};

// Section TOLERANCIA.
struct TParamTolerancia {
    QString Valor;  // VALOR
};

// Section EMAILALERTA: the SMTP server of the alert mail.
struct TParamEmailAlerta {
    QString Servidor;  // SERVIDOR
    QString Usuario;   // USUARIO: the alert mailbox
    QString Senha;     // SENHA (scrambled)
};

// All records of the file together.
struct TRegistrosIni {
    TParamBD BD;
    TParamOpcoes Opcoes;
    TParamProxy Proxy;
    TParamFastCommerce FastCommerce;
    TParamCIASHop CIAShop;
    TParamWSNFE WSNFE;
    TParamFiltroPeriodoAuto FiltroPeriodoAuto;
    TParametroPadrao ParametroPadrao;
    TParamUpdateVersao UpdateVersao;
    TParamImportacaoXML ImportacaoXML;
    TParamTolerancia Tolerancia;
    TParamEmailAlerta EmailAlerta;
};

// The program's INI file (Windows-1252, CR LF) mapped onto the records above.
// Reading also takes a file in UTF-8, UTF-16 or UTF-32 with its byte order
// mark, and a CR alone as line end.
// Section and key names are compared case-insensitively; writing rewrites a
// key in its place, adds a new key at the end of its section and a new
// section at the end of the file, and keeps keys it does not know. The
// passwords are kept scrambled under the key of ChaveCriptografia. No file is
// held open between calls. Callers read a record, change a copy and assign it
// back whole before GravarArquivoIni.
class TArquivoIni : public TClasseBasica {
    Q_OBJECT
  public:
    explicit TArquivoIni(QObject* parent = nullptr);
    ~TArquivoIni() override;

    // Fills every record from the file; a missing file is created with the
    // writer's defaults (and the scrambling key with it, when there is none).
    // Raises EVorstalError for a scrambled password that cannot be read,
    // naming its section and key; the records are then left as they were.
    void LerArquivoIni();
    // Writes every record to the file (through an owner-only temporary file
    // renamed over it). Empty connection and option fields get the writer's
    // defaults first. Refused with EVorstalError, naming the section and key,
    // for a value with a character Windows-1252 cannot hold, and refused while
    // the last reading of this object failed (ErroLeitura), so a file that
    // could not be read is never written over.
    void GravarArquivoIni();
    // Why the last LerArquivoIni failed; empty when it succeeded or none ran.
    QString ErroLeitura() const { return erroLeitura_; }

    // File name, e.g. "ledravon.ini".
    QString NomeArquivo() const { return nomeArquivo_; }
    void SetNomeArquivo(const QString& valor) { nomeArquivo_ = valor; }
    // Folder of the file, with its trailing separator.
    QString CaminhoArquivo() const { return caminhoArquivo_; }
    void SetCaminhoArquivo(const QString& valor) { caminhoArquivo_ = valor; }
    // CaminhoArquivo followed by NomeArquivo.
    QString ArquivoCompleto() const;

    TParamBD ParamBD() const { return r_.BD; }
    void SetParamBD(const TParamBD& v) { r_.BD = v; }
    TParamOpcoes ParamOpcoes() const { return r_.Opcoes; }
    void SetParamOpcoes(const TParamOpcoes& v) { r_.Opcoes = v; }
    TParamProxy ParamProxy() const { return r_.Proxy; }
    void SetParamProxy(const TParamProxy& v) { r_.Proxy = v; }
    TParamFastCommerce ParamFastComerce() const { return r_.FastCommerce; }
    void SetParamFastComerce(const TParamFastCommerce& v) { r_.FastCommerce = v; }
    TParamCIASHop ParamCIAShop() const { return r_.CIAShop; }
    void SetParamCIAShop(const TParamCIASHop& v) { r_.CIAShop = v; }
    TParamWSNFE ParamWSNFE() const { return r_.WSNFE; }
    void SetParamWSNFE(const TParamWSNFE& v) { r_.WSNFE = v; }
    TParamFiltroPeriodoAuto ParamFiltroPeriodoAuto() const { return r_.FiltroPeriodoAuto; }
    void SetParamFiltroPeriodoAuto(const TParamFiltroPeriodoAuto& v) { r_.FiltroPeriodoAuto = v; }
    TParametroPadrao ParametroPadrao() const { return r_.ParametroPadrao; }
    void SetParametroPadrao(const TParametroPadrao& v) { r_.ParametroPadrao = v; }
    TParamUpdateVersao ParamUpdateVersao() const { return r_.UpdateVersao; }
    void SetParamUpdateVersao(const TParamUpdateVersao& v) { r_.UpdateVersao = v; }
    TParamImportacaoXML ParamImportacaoXML() const { return r_.ImportacaoXML; }
    void SetParamImportacaoXML(const TParamImportacaoXML& v) { r_.ImportacaoXML = v; }
    TParamTolerancia ParamTolerancia() const { return r_.Tolerancia; }
    void SetParamTolerancia(const TParamTolerancia& v) { r_.Tolerancia = v; }
    TParamEmailAlerta ParamEmailAlerta() const { return r_.EmailAlerta; }
    void SetParamEmailAlerta(const TParamEmailAlerta& v) { r_.EmailAlerta = v; }

  private:
    void ValidarNomes();
    void LerExistente(const QString& arquivo);

    QString nomeArquivo_;
    QString caminhoArquivo_;
    TRegistrosIni r_;
    QString erroLeitura_;
};

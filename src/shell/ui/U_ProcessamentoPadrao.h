#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <type_traits>

class QLabel;
class TClasseBasica;
class TClientDataSet;
class TConexaoServidor;
class TDataSource;
class TFiltroEnter;

// Class reference of the object of a processing window: a class with a Q_INVOKABLE constructor
// taking the connection (a business class, a processing class or a connection-bound class).
using TClasseObjetoProcessamento = const QMetaObject*;

// The base of the windows that run a process instead of maintaining a table. It creates the
// window's object from its class, shows the title, warns about clock skew and offers online
// help; each subclass lays out its own parameters and buttons. Created in two steps: construct,
// then FormCreate (TF_ProcessamentoPadrao::Criar<T>). Closing frees the window.
class TF_ProcessamentoPadrao : public QWidget {
    Q_OBJECT
  public:
    explicit TF_ProcessamentoPadrao(QWidget* parent = nullptr);
    ~TF_ProcessamentoPadrao() override;

    template <class T, class... Args>
    static T* Criar(Args&&... args) {
        static_assert(std::is_base_of_v<TF_ProcessamentoPadrao, T>);
        T* f = new T(std::forward<Args>(args)...);
        try {
            f->FormCreate();
        } catch (...) {
            delete f;
            throw;
        }
        return f;
    }

    // --- Properties ---
    TClasseObjetoProcessamento ClasseObjeto() const { return FClasseObjeto; }
    QString TituloFormulario() const { return FTituloFormulario; }
    // The window's object (owned), nullptr without a class.
    TClasseBasica* ObjetoNegocio() const { return FObjetoNegocio.get(); }
    TConexaoServidor* ConexaoServidor() const { return FConexaoServidor; }

    // --- Components ---
    QLabel* L_TituloForm() const { return lTituloForm_; }
    TClientDataSet* CDS_Dados() const { return cdsDados_; }
    TDataSource* DS_Dados() const { return dsDados_; }

    // ConfigurarFormulario, the connection, the object, the captions, the clock check.
    void FormCreate();

    // --- Virtual operations, in their order ---
    virtual void ConfigurarFormulario();
    // Empty; the base never calls it.
    virtual void ConfigurarObjetoNegocio(TClasseBasica* Objeto) { (void)Objeto; }

    // Opens the help address (base address + help key + "/").
    void AbrirAjudaOnline();

  protected:
    struct TLiberarObjeto {
        void operator()(TClasseBasica* objeto) const;
    };

    TClasseObjetoProcessamento FClasseObjeto = nullptr;
    QString FTituloFormulario;
    std::unique_ptr<TClasseBasica, TLiberarObjeto> FObjetoNegocio;
    TConexaoServidor* FConexaoServidor = nullptr;
    QString FHelpContext;

  private:
    QLabel* lTituloForm_ = nullptr;
    TClientDataSet* cdsDados_ = nullptr;
    TDataSource* dsDados_ = nullptr;
    TFiltroEnter* filtroEnter_ = nullptr;
};

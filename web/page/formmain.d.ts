// The form model that the build generates from the form description.
declare const model: import('./model.js').RawModel;
export default model;
